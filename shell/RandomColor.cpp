#include "shell/RandomColor.h"

#include "engine/Engine.h"
#include "engine/components/Image.h"

namespace {
constexpr float firstChange = 0.1f;
constexpr float betweenChanges = 0.11f;
} // namespace

void RandomColor::Describe(engine::ClassBuilder<RandomColor>& c) {
    c.field("colorList", &RandomColor::colorList)
        .field("imagesList", &RandomColor::imagesList)
        .op("ChangeColor", &RandomColor::ChangeColor);
}

void RandomColor::Awake() {
    Invoke("ChangeColor", firstChange);
}

void RandomColor::ChangeColor() {
    // An empty list has no colour to give; the images keep theirs and the cycle goes on. The
    // picks are looks only, so they come from the effects' source and leave the game's draws alone.
    if (!colorList.empty()) {
        randomNum = engine::engine().effectsRandom().range(0, static_cast<int>(colorList.size()));
        for (const auto& image : imagesList)
            if (image) image->color = colorList[static_cast<std::size_t>(randomNum)];
    }
    Invoke("ChangeColor", betweenChanges);
}
