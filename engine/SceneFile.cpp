#include "engine/SceneFile.h"

#include "engine/SceneBuilder.h"
#include "engine/SceneValues.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

namespace engine {

GameObject* ScenePrototype::findTemplate(const std::string& n) const {
    for (auto& t : templates)
        if (t->name() == n) return t.get();
    return nullptr;
}

namespace {

bool readWholeFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = std::move(buffer).str();
    return !in.bad();
}

} // namespace

SceneParseResult parseScene(const std::string& label, const std::string& sceneName, std::string_view json,
                            AssetSource& assets) {
    try {
        SceneJson doc;
        std::string error;
        if (!sceneValues::parseDocument(label, json, doc, error)) return {nullptr, error};
        auto scene = SceneBuilder(label, assets).build(doc);
        scene->name = sceneName;
        return {std::move(scene), {}};
    } catch (const SceneError& e) {
        return {nullptr, e.what()};
    } catch (const std::exception& e) {
        return {nullptr, label + ": " + e.what()};
    } catch (...) {
        return {nullptr, label + ": the scene could not be built"};
    }
}

SceneParseResult loadSceneFile(const std::filesystem::path& file, AssetSource& assets) {
    std::string text;
    if (!readWholeFile(file, text)) return {nullptr, file.string() + ": cannot read the file"};
    return parseScene(file.string(), file.stem().string(), text, assets);
}

std::vector<std::string> readBuildList(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / "build.json";
    const std::string label = file.string();
    std::string text;
    if (!readWholeFile(file, text)) {
        error = label + ": cannot read the file";
        return {};
    }
    try {
        SceneJson doc;
        if (!sceneValues::parseDocument(label, text, doc, error)) return {};
        const SceneLocation at{label, {}, {}, {}};
        if (!doc.is_object() || !doc.contains("scenes"))
            at.fail("expected {\"scenes\": [names...]}, got " + sceneValues::describe(doc));
        sceneValues::rejectUnknownKeys(doc, {"scenes"}, at);
        const SceneJson& list = doc["scenes"];
        const SceneLocation listAt = at.atField("scenes");
        if (!list.is_array())
            listAt.fail("expected a list of scene names, got " + sceneValues::describe(list));
        if (list.empty()) listAt.fail("the build lists no scene");
        std::vector<std::string> names;
        std::set<std::string> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string name = sceneValues::readText(list[i], listAt.atIndex(i));
            if (name.empty()) listAt.atIndex(i).fail("a scene name must not be empty");
            if (!seen.insert(name).second) listAt.atIndex(i).fail("scene '" + name + "' is listed twice");
            names.push_back(std::move(name));
        }
        error.clear();
        return names;
    } catch (const std::exception& e) {
        error = e.what();
    }
    return {};
}

} // namespace engine
