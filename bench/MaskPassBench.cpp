// The mask pass (new texture, copy and cut) against a plain copy of the same layer into a new
// texture, timed alternately in one run. vs_copy is pass time over copy time.

#include "core/MaskCompositor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>

namespace {

using engine::Rgba8;
using engine::Texture;

// A round layer shape, opaque white inside, as the layer templates are.
Texture layerShape(int n) {
    Texture t(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x - n / 2.0f, dy = y - n / 2.0f;
            if (dx * dx + dy * dy < n * n / 4.2f) t.setPixel(x, y, {255, 255, 255, 255});
        }
    return t;
}

// Stencils of the kinds the game uses: a disc, a band, a ring.
Texture stencilShape(int n, int kind) {
    Texture t(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float u = x / float(n), v = y / float(n);
            float r = std::hypot(u - 0.35f, v - 0.6f);
            bool cut = kind == 0   ? r < 0.3f
                       : kind == 1 ? std::fabs(u + v - 1.0f) < 0.2f
                                   : (r > 0.25f && r < 0.4f);
            if (cut) t.setPixel(x, y, {255, 255, 255, 255});
        }
    return t;
}

void BM_MaskPass(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    Texture layer = layerShape(n);
    std::vector<StencilMask> prepared;
    for (int k = 0; k < count; ++k)
        prepared.emplace_back(stencilShape(n, k));
    std::vector<const StencilMask*> masks;
    for (auto& p : prepared)
        masks.push_back(&p);

    using clock = std::chrono::steady_clock;
    double passTime = 0, copyTime = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        Texture copy(n, n);
        std::memcpy(static_cast<void*>(copy.data()), layer.data(),
                    static_cast<std::size_t>(n) * n * sizeof(Rgba8));
        copy.apply();
        benchmark::DoNotOptimize(copy.data());
        auto t1 = clock::now();
        Texture cut(n, n);
        MaskCompositor::cutCopy(layer, masks, cut);
        cut.apply();
        benchmark::DoNotOptimize(cut.data());
        auto t2 = clock::now();
        copyTime += std::chrono::duration<double>(t1 - t0).count();
        double pass = std::chrono::duration<double>(t2 - t1).count();
        passTime += pass;
        state.SetIterationTime(pass);
    }
    state.counters["vs_copy"] = copyTime > 0 ? passTime / copyTime : 0;
}

BENCHMARK(BM_MaskPass)->ArgsProduct({{512, 1024}, {1, 2, 3}})->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
