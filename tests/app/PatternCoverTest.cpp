// Colour-blind mode leaves no part of either shape without its cue: at levels 1 to 50 of a few
// seeds, in the running game, the reference shape as painted and the player's shape after the
// recipe's dips are looked at through their layers' own pictures. Every part that the player sees
// in one colour (the topmost painted layer there) and that covers 400 pixels or more of the
// 1080 x 1920 screen is drawn, pixel for pixel, with that colour's pattern: its ink where the
// pattern has ink, the plain layer elsewhere, both present, and at some pixel unlike every other
// colour's pattern, so no part could be read as another colour.

#include "app/driver/ShapeRects.h"
#include "app/play/LevelState.h"
#include "app/program/GameComponents.h"
#include "core/Controller.h"
#include "core/LayerPattern.h"
#include "core/LevelGenerator.h"
#include "engine/components/SpriteRenderer.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace patterncover {
namespace {

constexpr double smallestPart = 400; // screen pixels
constexpr int painted = 128;         // a layer is painted at a pixel from this alpha up

struct Shape {
    const char* name;
    const engine::GameObject* holder;
    float screenPerPixel; // screen pixels per texture pixel, along each side
};

// The shape's painted layers, bottom first.
std::vector<const engine::SpriteRenderer*> layersOf(const engine::GameObject& holder) {
    std::vector<const engine::SpriteRenderer*> out;
    for (std::size_t k = 0; k < holder.childCount(); ++k) {
        const engine::GameObject* layer = holder.child(k);
        if (!layer || layer->isDestroyed() || !layer->activeSelf()) continue;
        if (auto* sprite = layer->GetComponent<engine::SpriteRenderer>(); sprite && sprite->sprite)
            out.push_back(sprite);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// Each colour's pattern as one tile of ink verdicts, so a pixel's is a look-up.
struct InkTiles {
    std::vector<std::vector<char>> ofColour;
    InkTiles() {
        constexpr int t = LayerPattern::tile;
        for (int c = 0; c < LayerPattern::colours(); ++c) {
            std::vector<char> ink(t * t);
            for (int y = 0; y < t; ++y)
                for (int x = 0; x < t; ++x)
                    ink[static_cast<std::size_t>(y * t + x)] = LayerPattern::ofColour(c)->inkAt(x, y);
            ofColour.push_back(std::move(ink));
        }
    }
    bool at(int colour, int x, int y) const {
        constexpr int t = LayerPattern::tile;
        return ofColour[static_cast<std::size_t>(colour)][static_cast<std::size_t>((y % t) * t + x % t)];
    }
};

// What is wrong with the shape's cues, empty when nothing is; `parts` counts the parts looked at.
std::string faultsOf(const Shape& shape, const engine::Texture& plain,
                     const std::vector<engine::Color>& palette, int& parts) {
    static const InkTiles inkTiles;
    const auto layers = layersOf(*shape.holder);
    const int w = plain.width(), h = plain.height();
    std::vector<int> colours; // by layer
    std::vector<const engine::Rgba8*> pixels;
    for (const auto* layer : layers) {
        const engine::Texture& t = *layer->sprite->texture;
        if (t.width() != w || t.height() != h) return "a layer's picture is not the template's size";
        const auto it = std::find(palette.begin(), palette.end(), layer->color);
        if (it == palette.end()) return "a layer's tint is no palette colour";
        colours.push_back(static_cast<int>(it - palette.begin()));
        pixels.push_back(t.data());
    }
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // The colour seen at each pixel (its topmost painted layer's) and that layer, -1 where none is.
    std::vector<int> topBuffer(n, -1), seenBuffer(n, -1);
    int* top = topBuffer.data();
    int* seen = seenBuffer.data();
    for (std::size_t k = layers.size(); k-- > 0;) {
        const engine::Rgba8* px = pixels[k];
        for (std::size_t i = 0; i < n; ++i)
            if (top[i] < 0 && px[i].a >= painted) {
                top[i] = static_cast<int>(k);
                seen[i] = colours[k];
            }
    }
    const double pixelArea = static_cast<double>(shape.screenPerPixel) * shape.screenPerPixel;
    const engine::Rgba8* plainPixels = plain.data();
    std::vector<std::size_t> part, stack;
    for (std::size_t start = 0; start < n; ++start) {
        if (seen[start] < 0) continue;
        // One part: the pixels joined side by side that show the same colour (marked seen as -2).
        const int c = seen[start];
        part.clear();
        stack = {start};
        seen[start] = -2;
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            part.push_back(i);
            const std::size_t x = i % static_cast<std::size_t>(w);
            auto visit = [&](std::size_t j) {
                if (seen[j] != c) return;
                seen[j] = -2;
                stack.push_back(j);
            };
            if (x > 0) visit(i - 1);
            if (x + 1 < static_cast<std::size_t>(w)) visit(i + 1);
            if (i >= static_cast<std::size_t>(w)) visit(i - static_cast<std::size_t>(w));
            if (i + static_cast<std::size_t>(w) < n) visit(i + static_cast<std::size_t>(w));
        }
        const double area = static_cast<double>(part.size()) * pixelArea;
        if (area < smallestPart) continue;
        ++parts;
        const LayerPattern& pattern = *LayerPattern::ofColour(c);
        std::ostringstream where;
        where << shape.name << " shape, a part in colour " << c << " (" << pattern.name() << ") of " << area
              << " screen pixels";
        std::uint8_t darker[256];
        for (int v = 0; v < 256; ++v)
            darker[v] = static_cast<std::uint8_t>((v * pattern.ink + 127) / 255);
        int ink = 0, ground = 0;
        std::vector<char> toldFrom(palette.size(), 0);
        toldFrom[static_cast<std::size_t>(c)] = 1;
        std::size_t untold = palette.size() - 1;
        for (std::size_t i : part) {
            const int x = static_cast<int>(i % static_cast<std::size_t>(w)),
                      y = static_cast<int>(i / static_cast<std::size_t>(w));
            const bool inked = inkTiles.at(c, x, y);
            const engine::Rgba8 want = plainPixels[i];
            const engine::Rgba8 is = pixels[static_cast<std::size_t>(top[i])][i];
            const bool right =
                inked ? is.r == darker[want.r] && is.g == darker[want.g] && is.b == darker[want.b]
                      : is.r == want.r && is.g == want.g && is.b == want.b;
            if (!right)
                return where.str() + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") is not " + (inked ? "the pattern's ink" : "the plain layer");
            (inked ? ink : ground) += 1;
            for (std::size_t d = 0; untold > 0 && d < palette.size(); ++d)
                if (!toldFrom[d] && inkTiles.at(static_cast<int>(d), x, y) != inked) {
                    toldFrom[d] = 1;
                    --untold;
                }
        }
        if (ink == 0 || ground == 0)
            return where.str() + ": shows no pattern, only " + (ink ? "ink" : "plain paint");
        for (std::size_t d = 0; d < palette.size(); ++d)
            if (!toldFrom[d])
                return where.str() + ": reads as colour " + std::to_string(d) + "'s pattern too";
    }
    return "";
}

class PatternCover : public ::testing::TestWithParam<unsigned> {};

TEST_P(PatternCover, EveryPartOfBothShapesThatThePlayerSeesCarriesItsColoursPattern) {
    test::HeadlessGame game;
    auto settings = platform::SqlitePreferenceStore::openInMemory();
    settings->setMany({{"ColorBlindMode", 1}, {"HandHintShown", 1}, {"MaskHintShown", 1}});
    platform::services().settings = settings.get();
    int parts = 0;
    for (int level = 1; level <= 50; ++level) {
        game.engine.random().seed(GetParam() * 1000 + static_cast<unsigned>(level));
        if (level == 1)
            game.startLevel(level, 0);
        else {
            game.prefs->setInt("Level", level);
            ASSERT_EQ(game.engine.loadSceneNow("GamePlay"), "");
        }
        // The recipe is painted half a second into the level.
        std::optional<LevelState> state;
        for (int f = 0; f < 120; ++f) {
            game.session.frames(1);
            state = LevelState::read();
            if (state && state->recipeReady() &&
                state->referenceLayers == static_cast<int>(state->recipe.size()))
                break;
        }
        ASSERT_TRUE(state && state->recipeReady()) << "level " << level << " was not painted";
        Controller& controller = *state->controller;
        ASSERT_TRUE(controller.patternedLayers) << "colour-blind mode did not reach the painting";
        // The recipe's dips, as the dip's paint step makes each: the colour and masks selected,
        // then the layer painted and cut.
        for (const Layer& layer : state->recipe) {
            controller.RunTimeSelectedColorIndex = layer[0];
            for (int slot = 1; slot < 4; ++slot)
                if (layer[static_cast<std::size_t>(slot)] >= 0)
                    controller.SpawnSelectFrameMaskObj(layer[static_cast<std::size_t>(slot)]);
            controller.DipColorApply();
            controller.RemoveAll_DiyFrameMaskPref();
        }
        game.session.frames(1);
        const ShapeRects rects = ShapeRects::of(controller);
        const auto& plain = *controller.mainBallObj->GetComponent<engine::SpriteRenderer>()->sprite->texture;
        ASSERT_TRUE(rects.reference && rects.player);
        const float width = static_cast<float>(plain.width());
        for (const Shape& shape :
             {Shape{"reference", controller.RefBallHolder.get(), rects.reference->w / width},
              Shape{"player's", controller.MainBallHolder.get(), rects.player->w / width}}) {
            const std::string faults = faultsOf(shape, plain, state->generator->ballLayersColorList, parts);
            ASSERT_EQ(faults, "") << "seed " << GetParam() << ", level " << level;
        }
    }
    EXPECT_GT(parts, 50 * 2 * 2) << "the levels show few parts: the shapes were not looked at";
}

INSTANTIATE_TEST_SUITE_P(Seeds, PatternCover, ::testing::Values(1u, 2u, 3u));

} // namespace
} // namespace patterncover
