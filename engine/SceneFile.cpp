#include "engine/SceneFile.h"
// Placeholder until the scene-file parser lands.
namespace engine {
GameObject* ScenePrototype::findTemplate(const std::string& n) const {
    for (auto& t : templates)
        if (t->name() == n) return t.get();
    return nullptr;
}
SceneParseResult parseScene(const std::string& label, const std::string&, std::string_view, AssetSource&) {
    return {nullptr, label + ": scene files are not supported yet"};
}
SceneParseResult loadSceneFile(const std::filesystem::path& file, AssetSource& a) { return parseScene(file.string(), "", "", a); }
} // namespace engine
