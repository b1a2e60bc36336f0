// A level change as the game makes it, headless: the game-play scene reloaded (its frame), then
// 0.5 s later the frame that generates the level and paints its reference, four layers of which
// three are cut by masks (level 12). The two frames' work is timed, median of several changes,
// against 2 ms. The wall clock runs those 0.5 s as a window's frames would, so the level's masks,
// picked as it starts, are decoded ahead as they are in play.
//
// Then the mask cut as the game makes it on a reference layer (SelectMaske_GL: a carrier, the cut
// copy, the carrier gone) against a plain copy of the same layer into a new texture as
// MaskPassBench makes one, timed alternately in the same run; and, printed beside it, against
// the bare copy the pass needs (a kept buffer, no zero fill).

#include "Figure.h"
#include "GameRun.h"
#include "core/Controller.h"
#include "core/LevelGenerator.h"
#include "engine/components/SpriteRenderer.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

} // namespace

int main() {
    bench::GameRun game(12);
    if (!game.started()) return 1;
    engine::Engine& engine = game.engine;
    game.toGamePlay();

    // Level changes: the first one warms what a run warms once (the scene's pictures, the
    // store's statements), the rest count.
    std::vector<double> changes;
    for (int k = 0; k < 16; ++k) {
        game.prefs().setInt("Level", 12);
        if (k > 0) engine.LoadScene("GamePlay");
        auto t0 = Clock::now();
        game.step(); // the reload
        const double reloadMs = msSince(t0);
        LevelGenerator* generator = bench::firstOf<LevelGenerator>(engine);
        if (!generator || engine.activeSceneName() != "GamePlay") {
            std::printf("the game-play scene did not load\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        double generateMs = -1;
        for (int f = 0; f < 60 && generateMs < 0; ++f) {
            t0 = Clock::now();
            game.step();
            const double ms = msSince(t0);
            if (generator->Ref_ColorList->size() == 4) generateMs = ms;
        }
        if (generateMs < 0) {
            std::printf("the level was not generated\n");
            return 1;
        }
        if (k > 0) changes.push_back(reloadMs + generateMs);
    }
    bench::report({"level change: reload, generation, four reference layers (level 12)", "2 ms budget", 2.0,
                   bench::median(changes), "ms", 1});

    // The in-game cut against a plain copy of the layer, alternately.
    auto* controllers = engine.findAll<Controller>().empty() ? nullptr : engine.findAll<Controller>().front();
    LevelGenerator* generator = bench::firstOf<LevelGenerator>(engine);
    if (!controllers || !generator || !controllers->RefMainballObj) return 1;
    Controller& k = *controllers;
    const auto layerTexture =
        k.RefMainballObj->GetComponent<engine::SpriteRenderer>()->sprite->texture; // the layer template's
    const int w = layerTexture->width(), h = layerTexture->height();
    const std::size_t bytes =
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * sizeof(engine::Rgba8);
    const auto stencil = generator->maskList[static_cast<std::size_t>(generator->NumberOFMaskIdlist[0])];
    std::vector<double> cut, copy, bareCopy;
    for (int i = 0; i < 600; ++i) {
        auto t0 = Clock::now();
        {
            // A plain copy of the layer as MaskPassBench makes one: a new texture, the pixels in.
            engine::Texture plain(w, h);
            std::memcpy(static_cast<void*>(plain.data()), layerTexture->data(), bytes);
            plain.apply();
            copy.push_back(msSince(t0) * 1000);
        }
        t0 = Clock::now();
        {
            // The bare copy the pass needs: a texture from a kept buffer without a zero fill.
            auto bare = engine::Texture::forOverwrite(w, h);
            std::memcpy(static_cast<void*>(bare->data()), layerTexture->data(), bytes);
            bare->apply();
            bareCopy.push_back(msSince(t0) * 1000);
        }
        k.SelectColor_GL(generator->ballLayersColorList[0]); // a new reference layer, as generation adds
        t0 = Clock::now();
        k.SelectMaske_GL(stencil);
        cut.push_back(msSince(t0) * 1000);
        // The layer goes again, as a level's layers go with its scene.
        engine::Destroy(k.colorObjectslist_GL.back().get());
        k.colorObjectslist_GL.pop_back();
        engine.step();
    }
    std::printf("the cut against the bare copy it needs (no zero fill): %.2f us against %.2f us, %.2fx\n",
                bench::median(cut), bench::median(bareCopy), bench::median(cut) / bench::median(bareCopy));
    bench::report({"in-game mask cut of a 512 x 512 layer (one stencil)", "plain copy of the layer",
                   bench::median(copy), bench::median(cut), "us", 1.25});
    return 0;
}
