// The mask cut as a dip makes it, with one, two and three stencils: level 12 generated headless,
// then a player layer made and cut by the carriers of the level's first one, two or three masks
// (SpawnMaskObj for each, then ApplyMask: the copy, the cut, the dip's mask ids recorded, the
// carriers gone), against a plain copy of the same layer into a new texture as MaskPassBench makes
// one, timed alternately in the same run. The figure is the worst of the three medians' ratios;
// each count's ratio is printed beside it, and against the bare copy the pass needs (a kept
// buffer, no zero fill).

#include "Figure.h"
#include "GameRun.h"
#include "core/Controller.h"
#include "core/LevelGenerator.h"
#include "engine/components/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// The level's masks, from its recipe, in the order the recipe uses them.
std::vector<int> levelMasks(const Controller& k) {
    std::vector<int> ids;
    for (const IntList& slot : {k.Ref_MaskList_One, k.Ref_MaskList_Two, k.Ref_MaskList_Three})
        for (int id : *slot)
            if (id >= 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

} // namespace

int main() {
    bench::GameRun game(12);
    if (!game.started()) return 1;
    engine::Engine& engine = game.engine;
    game.toGamePlay();
    game.step();
    // The level is generated half a second into the scene; its masks are decoded ahead meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Controller* controller = bench::firstOf<Controller>(engine);
    for (int f = 0; f < 60 && controller && controller->Ref_ColorList->size() < 4; ++f)
        game.step();
    if (!controller || !bench::firstOf<LevelGenerator>(engine) || controller->Ref_ColorList->size() < 4 ||
        !controller->mainBallObj) {
        std::printf("level 12 was not generated\n");
        return 1;
    }
    Controller& k = *controller;
    const std::vector<int> masks = levelMasks(k);
    if (masks.size() < 3) {
        std::printf("level 12 has %zu masks, not three\n", masks.size());
        return 1;
    }
    for (int id : masks)
        if (static_cast<std::size_t>(id) >= k.maskList.size() || !k.maskList[static_cast<std::size_t>(id)]) {
            std::printf("mask %d has no stencil\n", id);
            return 1;
        }

    const auto layerTexture = k.mainBallObj->GetComponent<engine::SpriteRenderer>()->sprite->texture;
    const int w = layerTexture->width(), h = layerTexture->height();
    const std::size_t bytes =
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * sizeof(engine::Rgba8);

    constexpr int most = 3;
    std::array<std::vector<double>, most> cut, copy, bareCopy;
    for (int i = 0; i < 300 * most; ++i) {
        const int count = 1 + i % most;
        const auto slot = static_cast<std::size_t>(count - 1);
        auto t0 = Clock::now();
        {
            // A plain copy of the layer as MaskPassBench makes one: a new texture, the pixels in.
            engine::Texture plain(w, h);
            std::memcpy(static_cast<void*>(plain.data()), layerTexture->data(), bytes);
            plain.apply();
            copy[slot].push_back(microsSince(t0));
        }
        t0 = Clock::now();
        {
            // The bare copy the pass needs: a texture from a kept buffer without a zero fill.
            auto bare = engine::Texture::forOverwrite(w, h);
            std::memcpy(static_cast<void*>(bare->data()), layerTexture->data(), bytes);
            bare->apply();
            bareCopy[slot].push_back(microsSince(t0));
        }
        k.SpawNewColorShapeObject(k.currentSelectedColor, false); // the dip's new layer
        engine::GameObject* layer = k.colorObjectslist.back().get();
        t0 = Clock::now();
        for (int m = 0; m < count; ++m) {
            const int id = masks[static_cast<std::size_t>(m)];
            k.SpawnMaskObj(k.MainBallHolder.get(), k.maskList[static_cast<std::size_t>(id)], id);
        }
        k.ApplyMask(layer, k.MaskeApplyObjlist);
        cut[slot].push_back(microsSince(t0));
        // The layer and its record go again, as a reset takes them.
        engine::Destroy(layer);
        k.colorObjectslist.pop_back();
        for (const IntList& record :
             {k.Dip_ColorList, k.Dip_MaskList_One, k.Dip_MaskList_Two, k.Dip_MaskList_Three})
            if (!record->empty()) record->pop_back();
        engine.step();
    }

    double worst = 0;
    std::size_t worstSlot = 0;
    for (std::size_t s = 0; s < most; ++s) {
        const double c = bench::median(cut[s]), p = bench::median(copy[s]), b = bench::median(bareCopy[s]);
        std::printf("%zu stencil(s): the cut %.2f us, the plain copy %.2f us (%.3fx), the bare copy %.2f us "
                    "(%.3fx)\n",
                    s + 1, c, p, c / p, b, c / b);
        if (c / p > worst) {
            worst = c / p;
            worstSlot = s;
        }
    }
    const char* counts[most] = {"one", "two", "three"};
    bench::report({"in-game mask cut of a " + std::to_string(w) + " x " + std::to_string(h) +
                       " layer, worst of one to three stencils (" + counts[worstSlot] + ")",
                   "plain copy of the layer", bench::median(copy[worstSlot]), bench::median(cut[worstSlot]),
                   "us", 1.25});
    return 0;
}
