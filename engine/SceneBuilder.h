#pragma once
// Builds a scene prototype from a parsed scene document in two passes: first every object and
// component of the file (so that a reference may point anywhere in it), then every component's
// settings. Components keep their class defaults for settings the file leaves out. Everything
// built is marked as a template: a prototype is only ever cloned, never live.

#include "engine/Assets.h"
#include "engine/SceneFile.h"
#include "engine/SceneValues.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class SceneFieldReader;

class SceneBuilder {
public:
    SceneBuilder(std::string label, AssetSource& assets) : label_(std::move(label)), assets_(assets) {}

    // Throws SceneError on the first fault.
    std::unique_ptr<ScenePrototype> build(const SceneJson& document);

    // Deeper nesting is refused rather than risk the stack on a broken or hostile file.
    static constexpr int maxDepth = 64;

private:
    struct PendingSettings {
        Component* component;
        const SceneJson* value;  // the component's entry in the file
        const GameObject* scope; // the template it belongs to, or null
        SceneLocation at;
    };

    std::vector<std::unique_ptr<GameObject>> buildRoots(const SceneJson& list, bool templates);
    std::unique_ptr<GameObject> buildObject(const SceneJson& v, const std::string& parentPath,
                                            std::size_t index, bool inTemplate, const GameObject* scope,
                                            int depth);
    void attachComponent(GameObject& obj, const SceneJson& v, std::size_t index,
                         const SceneLocation& objectAt, const GameObject* scope);
    void applySettings(const PendingSettings& p, const SceneFieldReader& reader) const;

    std::string label_;
    AssetSource& assets_;
    std::vector<PendingSettings> pending_;
};

} // namespace engine
