#pragma once
// Shows one greeting picture, picked at random when the level-complete screen first starts. The
// game-play scene is loaded afresh for every level, so every level gets a new pick.

#include "engine/Assets.h"
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
}

class RandomGreetings_LevelComplete : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<RandomGreetings_LevelComplete>& c);

    std::vector<std::shared_ptr<engine::Sprite>> randomGreetingImages; // must not be empty
    engine::Ref<engine::Image> myImage;                                // the image on this object

    void Start() override;
};
