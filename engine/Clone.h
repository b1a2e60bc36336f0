#pragma once
// Deep copies of object trees: names, activity, transforms, components with their settings, and
// children. References that point inside the copied trees are redirected to the copies; all
// others (templates, assets, objects elsewhere) are kept.

#include "engine/GameObject.h"

#include <memory>
#include <vector>

namespace engine {

class Cloner {
public:
    // The copies are not live: the engine adopts them.
    static std::vector<std::unique_ptr<GameObject>> clone(const std::vector<const GameObject*>& originals);
    static std::unique_ptr<GameObject> clone(const GameObject& original);
};

} // namespace engine
