/*
 * Loads scenes and the build list from text, and turns faults into messages for the caller.
 * loadSceneFile reads a file and passes its text to parseScene, which parses the JSON and has a
 * SceneBuilder make the prototype from it. readBuildList takes the same first steps but checks a
 * list of names itself. Code below these functions throws; they catch and return the text.
 */
#include "engine/SceneFile.h"

#include "engine/ContentFile.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneValues.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine {

namespace {

// A name as a message may show it: control characters (a NUL would end the message) as '?'.
std::string printable(std::string text) {
    // Without the cast, bytes of UTF-8 letters would be negative where char is signed, and would
    // be replaced too.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return text;
}

} // namespace

// Searches only the top-level templates, not their children. The prototype keeps ownership of the
// result.
GameObject* ScenePrototype::findTemplate(const std::string& n) const {
    for (auto& t : templates)
        if (t->name() == n) return t.get();
    return nullptr;
}

SceneParseResult parseScene(const std::string& label, const std::string& sceneName, std::string_view json,
                            AssetSource& assets) {
    try {
        SceneJson doc;
        std::string error;
        if (!sceneValues::parseDocument(label, json, doc, error)) return {nullptr, error};
        // The builder keeps pointers to entries of doc until it has applied the settings, so doc
        // must outlive the build.
        auto scene = SceneBuilder(label, assets).build(doc);
        scene->name = sceneName;
        return {std::move(scene), {}};
    } catch (const SceneError& e) {
        // Caught before std::exception, its base; its text already starts with the file, so no
        // label is added.
        return {nullptr, e.what()};
    } catch (const std::exception& e) {
        return {nullptr, label + ": " + sceneValues::plainReason(e.what())};
    } catch (...) {
        return {nullptr, label + ": the scene could not be built"};
    }
}

SceneParseResult loadSceneFile(const std::filesystem::path& file, AssetSource& assets) {
    std::string text;
    if (std::string fault = readContentFile(file, text); !fault.empty()) return {nullptr, fault};
    // "scenes/Splash.json" gives the scene name "Splash".
    return parseScene(file.string(), file.stem().string(), text, assets);
}

std::vector<std::string> readBuildList(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / "build.json";
    const std::string label = file.string();
    std::string text;
    if (error = readContentFile(file, text); !error.empty()) return {};
    try {
        SceneJson doc;
        if (!sceneValues::parseDocument(label, text, doc, error)) return {};
        const SceneLocation at{label, {}, {}, {}};
        // Checked first because operator[] on this non-const document would add a missing key as
        // null.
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
            // The name becomes <folder>/<name>.json: it must not reach outside the scenes folder.
            if (std::string fault = nameLeavesFolder(name); !fault.empty())
                listAt.atIndex(i).fail("scene '" + printable(name) +
                                       "' is not a file of the scenes folder: " + fault);
            // Insert reports false for a name already seen: ["A", "B", "A"] fails at scenes[2].
            // The set takes a copy, so the name can still be moved into the list.
            if (!seen.insert(name).second) listAt.atIndex(i).fail("scene '" + name + "' is listed twice");
            names.push_back(std::move(name));
        }
        error.clear();
        return names;
    } catch (const SceneError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = label + ": " + sceneValues::plainReason(e.what());
    }
    // Reached after a caught fault; names gathered before it are dropped, so no partial list gets
    // out.
    return {};
}

} // namespace engine
