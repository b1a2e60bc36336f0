#pragma once
// Reads one component setting from its value in a scene file, by the setting's FieldType.
// References are looked up among objects that are all built already: an object path from the
// scene root (inside a template, from that template's own root, whose name is the first
// segment), a template by name, a component on a referenced object, an asset by name.

#include "engine/Assets.h"
#include "engine/ClassInfo.h"
#include "engine/FieldType.h"
#include "engine/SceneFile.h"
#include "engine/SceneValues.h"

namespace engine {

class SceneFieldReader {
public:
    SceneFieldReader(const ScenePrototype& scene, AssetSource& assets) : scene_(scene), assets_(assets) {}

    // scope: the root of the template the value sits in; null for the scene's own objects.
    void read(const FieldType& type, const SceneJson& value, void* member, const GameObject* scope,
              const SceneLocation& at) const;

private:
    GameObject* readObject(const SceneJson& v, const GameObject* scope, const SceneLocation& at) const;
    GameObject* findPath(const std::string& path, const GameObject* scope, const SceneLocation& at) const;
    void readComponent(const FieldType& type, const SceneJson& v, void* member, const GameObject* scope,
                       const SceneLocation& at) const;
    void readEnum(const FieldType& type, const SceneJson& v, void* member, const SceneLocation& at) const;
    void readBinding(const SceneJson& v, Binding& out, const GameObject* scope,
                     const SceneLocation& at) const;
    void readArg(const OpInfo& op, const std::string& className, const SceneJson* arg, OpArg& out,
                 const GameObject* scope, const SceneLocation& at) const;

    const ScenePrototype& scene_;
    AssetSource& assets_;
};

} // namespace engine
