#pragma once
// Scene files: JSON documents in scenes/ that describe a scene's objects (with transforms,
// components and their settings, and children) and its templates. A file is parsed once into a
// prototype; every load of the scene clones the prototype's objects into the running game.
//
// A broken file never crashes: parsing fails with one message that names the file, the object
// and the field.
//
// Format:
//   { "objects": [ OBJ, ... ], "templates": [ OBJ, ... ] }                 (both optional)
//   OBJ = { "name": "X",                        required, unique among its siblings, no '/'
//           "active": true, "position": [x, y, z], "scale": [x, y, z], "rotation": degrees,
//           "survivesSceneLoad": false,          roots only
//           "components": [ { "type": "ClassName", "enabled": true, "<field>": value, ... } ],
//           "children": [ OBJ, ... ] }
// A field's value is read by its type:
//   Int     a JSON integer within 32 bits          Float  a number      Bool  true / false
//   Text    a string                               Color  [r, g, b, a] from 0 to 1, "#RRGGBB", "#RRGGBBAA"
//   Vec2    [x, y]                                 Vec3   [x, y, z] or [x, y] (z = 0; a scale's z = 1)
//   Object  "Path/To/Object" from the scene root, or {"template": "Name"}. Inside a template,
//           paths start at that template's root, whose own name is the first segment.
//   Component  an object path as above: that object's component of the field's class
//   Sprite, Clip, Animation  an asset name ("ui/play", "animations/pulse")
//   Binding {"target": "Path", "component": "ClassName", "op": "OpName", "arg": value}
//           "arg" only for operations that take one: an object as above, an integer, number, bool or text
//   List    an array of the element type; it replaces the class's default list
// null clears an Object, Component, Sprite, Clip or Animation field. Unknown keys, types, fields and
// names that lead nowhere are faults.
//
// The build list, scenes/build.json, is {"scenes": ["Splash", ...]}: the scenes by build index,
// each the name of a file of the scenes folder without ".json" (no "..", no absolute path).
// Files over maxContentFileBytes (ContentFile.h) are refused unread.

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
// The file's path is its label in messages, and its stem the scene's name.
SceneParseResult loadSceneFile(const std::filesystem::path& file, AssetSource& assets);

// The scene names of <folder>/build.json in build order; empty with a message on failure.
std::vector<std::string> readBuildList(const std::filesystem::path& folder, std::string& error);

} // namespace engine
