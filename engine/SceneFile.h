#pragma once
// Scene files: JSON documents in scenes/ that describe a scene's objects (with transforms,
// components and their settings, and children) and its templates. A file is parsed once into a
// prototype; every load of the scene clones the prototype's objects into the running game.
//
// A broken file never crashes: parsing fails with one message that names the file, the object
// and the field.

#include "engine/Assets.h"
#include "engine/GameObject.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScenePrototype {
    std::string name;
    std::string file;
    std::vector<std::unique_ptr<GameObject>> roots;     // the scene's objects, in file order
    std::vector<std::unique_ptr<GameObject>> templates; // objects that are only cloned

    GameObject* findTemplate(const std::string& name) const;
};

struct SceneParseResult {
    std::unique_ptr<ScenePrototype> scene; // null on failure
    std::string error;                     // "<file>: object 'A/B', component 'X', field 'y': ..."
};

// label names the file in messages; sceneName is the scene's name.
SceneParseResult parseScene(const std::string& label, const std::string& sceneName, std::string_view json,
                            AssetSource& assets);
SceneParseResult loadSceneFile(const std::filesystem::path& file, AssetSource& assets);

} // namespace engine
