#pragma once
// The pictures a scene shows as it stands: the textures of every sprite setting of its objects
// and templates, in file order, each once. A sprite that is also in a list setting is left out:
// a list is a set the game picks from (a level's masks, a greeting), and whatever picks from it
// asks for its picks itself.

#include "base/Texture.h"
#include "engine/SceneFile.h"

#include <memory>
#include <vector>

namespace engine {

class ScenePictures {
public:
    static std::vector<std::shared_ptr<Texture>> shownAtLoad(const ScenePrototype& scene);
};

} // namespace engine
