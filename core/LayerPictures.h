#pragma once
// The pictures of a level's layers in colour-blind mode: a layer template's picture with a
// colour's pattern laid in (LayerPattern), made the first time the level paints that colour and
// shared by every layer of it on both shapes, so a dip costs what it does without the mode (its
// cut copies the patterned picture as it would copy the plain one).

#include "engine/Assets.h"

#include <memory>
#include <vector>

class LayerPictures {
public:
    // `plain` with the pattern of palette colour `colourId`; `plain` itself when that colour has
    // no pattern or the picture no pixels.
    std::shared_ptr<engine::Sprite> of(const std::shared_ptr<engine::Sprite>& plain, int colourId);

private:
    struct Made {
        std::shared_ptr<engine::Sprite> plain; // held, so no later picture passes for it
        int colourId;
        std::shared_ptr<engine::Sprite> patterned;
    };
    std::vector<Made> made_;
};
