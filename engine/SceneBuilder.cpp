/*
 * Turns a parsed scene document into a ScenePrototype in two passes. The first builds the object
 * trees, attaches the components and queues each component's settings in pending_; the second
 * writes those settings into the components' fields. A SceneLocation travels along and is narrowed
 * at each level, so a failure can say which object, component and field it concerns. The code
 * after a fail() call relies on it not returning.
 */
#include "engine/SceneBuilder.h"

#include "engine/BuildAccess.h"
#include "engine/SceneFieldReader.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine {

using namespace sceneValues;

namespace {

std::string objectLabel(bool inTemplate, const std::string& path) {
    return std::string(inTemplate ? "template '" : "object '") + path + "'";
}

// Names are path segments: a slash or an empty name could never be addressed.
std::string readName(const SceneJson& v, const SceneLocation& at) {
    if (!v.contains("name")) at.fail("missing \"name\"");
    std::string name = readText(v["name"], at.atField("name"));
    if (name.empty()) at.atField("name").fail("a name must not be empty");
    if (name.find('/') != std::string::npos)
        at.atField("name").fail("a name must not contain '/': '" + name + "'");
    return name;
}

// insert reports false for a name already seen, so the failure names the first repeat in list
// order.
void rejectDuplicateNames(const std::vector<std::unique_ptr<GameObject>>& siblings, const SceneLocation& at,
                          const std::string& among) {
    std::set<std::string> seen;
    for (auto& s : siblings)
        if (!seen.insert(s->name()).second) at.fail("duplicate name '" + s->name() + "' among " + among);
}

} // namespace

std::unique_ptr<ScenePrototype> SceneBuilder::build(const SceneJson& doc) {
    const SceneLocation fileAt{label_, {}, {}, {}};
    if (!doc.is_object())
        fileAt.fail("expected a JSON object with \"objects\" and \"templates\", got " + describe(doc));
    rejectUnknownKeys(doc, {"objects", "templates"}, fileAt);

    auto scene = std::make_unique<ScenePrototype>();
    scene->file = label_;
    if (doc.contains("objects")) scene->roots = buildRoots(doc["objects"], false);
    if (doc.contains("templates")) scene->templates = buildRoots(doc["templates"], true);
    rejectDuplicateNames(scene->roots, fileAt, "the scene's objects");
    rejectDuplicateNames(scene->templates, fileAt, "the templates");

    // Settings wait until both lists are built, so the reader is given a scene whose objects and
    // components all exist, including those that come later in the document.
    SceneFieldReader reader(*scene, assets_);
    for (auto& p : pending_)
        applySettings(p, reader);
    pending_.clear();

    // The scene's own roots are marked as well as the templates, since the whole result is a
    // prototype.
    for (auto& r : scene->roots)
        BuildAccess::markTemplate(*r);
    for (auto& t : scene->templates)
        BuildAccess::markTemplate(*t);
    return scene;
}

std::vector<std::unique_ptr<GameObject>> SceneBuilder::buildRoots(const SceneJson& list, bool templates) {
    const SceneLocation at{label_, {}, {}, templates ? "templates" : "objects"};
    if (!list.is_array()) at.fail("expected a list of objects, got " + describe(list));
    std::vector<std::unique_ptr<GameObject>> out;
    // Roots start with an empty parent path, no scope and depth 1.
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(buildObject(list[i], {}, i, templates, nullptr, 1));
    return out;
}

// Builds one object and, by recursion, its subtree. The parent's path is passed in because the new
// object is adopted only after it is complete, so it cannot yet find its path through its parent.
std::unique_ptr<GameObject> SceneBuilder::buildObject(const SceneJson& v, const std::string& parentPath,
                                                      std::size_t index, bool inTemplate,
                                                      const GameObject* scope, int depth) {
    const std::string prefix = parentPath.empty() ? "" : parentPath + "/";
    // Until the name is read, the object is labelled by its index: the third child of Menu is
    // "Menu/[2]".
    SceneLocation at{label_, objectLabel(inTemplate, prefix + "[" + std::to_string(index) + "]"), {}, {}};
    if (!v.is_object()) at.fail("expected a JSON object, got " + describe(v));
    // Checked before the children are visited, so it also bounds the recursion.
    if (depth > maxDepth) at.fail("objects are nested more than " + std::to_string(maxDepth) + " deep");
    const std::string path = prefix + readName(v, at);
    at.object = objectLabel(inTemplate, path);
    rejectUnknownKeys(
        v, {"name", "active", "position", "scale", "rotation", "survivesSceneLoad", "components", "children"},
        at);

    // Cuts the name back out of the path: "Menu/Play" without the prefix "Menu/" is "Play".
    auto obj = std::make_unique<GameObject>(path.substr(prefix.size()));
    // Descendants inherit this scope unchanged. For objects of the scene itself it stays null.
    if (inTemplate && !scope) scope = obj.get(); // a template's own root is the scope of its paths
    if (v.contains("active"))
        obj->SetActive(readBool(v["active"], at.atField("active"))); // not live: nothing runs
    if (v.contains("position")) obj->setLocalPosition(readVec3(v["position"], at.atField("position")));
    if (v.contains("scale")) obj->setLocalScale(readVec3(v["scale"], at.atField("scale"), 1));
    if (v.contains("rotation")) obj->setLocalRotation(readFloat(v["rotation"], at.atField("rotation")));
    if (v.contains("survivesSceneLoad")) {
        bool keep = readBool(v["survivesSceneLoad"], at.atField("survivesSceneLoad"));
        // Only a true value is refused on a child; an explicit false is accepted.
        if (keep && !parentPath.empty())
            at.atField("survivesSceneLoad").fail("only a root object survives scene loads");
        obj->setSurvivesSceneLoad(keep);
    }

    if (v.contains("components")) {
        const SceneJson& list = v["components"];
        if (!list.is_array())
            at.atField("components").fail("expected a list of components, got " + describe(list));
        for (std::size_t i = 0; i < list.size(); ++i)
            attachComponent(*obj, list[i], i, at, scope);
    }
    if (v.contains("children")) {
        const SceneJson& list = v["children"];
        if (!list.is_array())
            at.atField("children").fail("expected a list of objects, got " + describe(list));
        for (std::size_t i = 0; i < list.size(); ++i)
            BuildAccess::adoptChild(*obj, buildObject(list[i], path, i, inTemplate, scope, depth + 1));
        // Sibling names must differ, as a path made of names could not tell two equal ones apart.
        std::set<std::string> seen;
        for (std::size_t i = 0; i < obj->childCount(); ++i)
            if (!seen.insert(obj->child(i)->name()).second)
                at.fail("duplicate name '" + obj->child(i)->name() + "' among its children");
    }
    return obj;
}

// Creates the component at once but leaves its fields for applySettings. Only "type" and "enabled"
// are read here.
void SceneBuilder::attachComponent(GameObject& obj, const SceneJson& v, std::size_t index,
                                   const SceneLocation& objectAt, const GameObject* scope) {
    SceneLocation at = objectAt;
    // The index stands in for the type in messages until the type has been read.
    at.component = '[';
    at.component += std::to_string(index);
    at.component += ']';
    if (!v.is_object()) at.fail("expected a JSON object with a \"type\", got " + describe(v));
    if (!v.contains("type")) at.fail("missing \"type\"");
    const std::string type = readText(v["type"], at.atField("type"));
    at.component = type;
    const ClassInfo* klass = classes().find(type);
    if (!klass) at.fail("unknown component type '" + type + "'");
    const bool enabled = v.contains("enabled") ? readBool(v["enabled"], at.atField("enabled")) : true;
    Component* c = BuildAccess::attach(obj, *klass, enabled);
    // Stores plain pointers: the JSON value belongs to the document passed to build, which must
    // outlive the second pass. The component and the scope object stay at their addresses while
    // the owning unique_ptrs are moved.
    pending_.push_back({c, &v, scope, at});
}

void SceneBuilder::applySettings(const PendingSettings& p, const SceneFieldReader& reader) const {
    const ClassInfo& klass = *p.component->klass();
    for (auto& [key, value] : p.value->items()) {
        // Both keys were used up when the component was attached, so they are not looked up as
        // fields.
        if (key == "type" || key == "enabled") continue;
        const FieldInfo* field = klass.findField(key);
        if (!field) p.at.atField(key).fail("unknown field '" + key + "' of " + klass.name);
        // Writes straight into the component's member, found through the class's field
        // description. A field the document leaves out keeps the value it had after attaching.
        reader.read(*field->type, value, field->address(*p.component), p.scope, p.at.atField(key));
    }
}

} // namespace engine
