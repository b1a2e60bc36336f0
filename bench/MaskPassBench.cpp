// The mask cut (a new texture, copy and cut) against a plain copy of the same layer into a new
// texture of the same kind, timed alternately in one run, for one to three stencils. vs_copy is
// cut time over copy time. Two kinds of new texture, each given to both:
// - fresh: made as a texture of its size is, zero-filled (its buffer one kept from a texture gone);
// - unfilled: made as the game makes a cut's copy, a kept buffer without the zero fill, so that
//   the copy is the pass's floor, one read and one write of the layer.

#include "core/MaskCompositor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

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

// Stencils of the kinds the game uses: a disc, a band, a ring (the ring overlaps the disc and the
// band crosses both, so three stencils' cuts overlap and touch).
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

enum Kind { unfilled = 0, fresh = 1 };

std::shared_ptr<Texture> newTexture(Kind kind, int n) {
    return kind == fresh ? std::make_shared<Texture>(n, n) : Texture::forOverwrite(n, n);
}

void BM_MaskPass(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const auto kind = static_cast<Kind>(state.range(2));
    state.SetLabel(kind == fresh ? "fresh" : "unfilled");
    const Texture layer = layerShape(n);
    std::vector<StencilMask> prepared;
    for (int k = 0; k < count; ++k)
        prepared.emplace_back(stencilShape(n, k));
    std::vector<const StencilMask*> masks;
    for (auto& p : prepared)
        masks.push_back(&p);
    const std::size_t bytes = static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * sizeof(Rgba8);

    using clock = std::chrono::steady_clock;
    auto copyOnce = [&] {
        auto t0 = clock::now();
        auto copy = newTexture(kind, n);
        std::memcpy(static_cast<void*>(copy->data()), layer.data(), bytes);
        copy->apply();
        benchmark::DoNotOptimize(copy->data());
        return std::chrono::duration<double>(clock::now() - t0).count();
    };
    auto cutOnce = [&] {
        auto t0 = clock::now();
        auto cut = newTexture(kind, n);
        MaskCompositor::cutCopy(layer, masks, *cut);
        cut->apply();
        benchmark::DoNotOptimize(cut->data());
        return std::chrono::duration<double>(clock::now() - t0).count();
    };
    // Each goes first every other time, so neither always finds the layer just read by the other.
    double passTime = 0, copyTime = 0;
    bool copyFirst = true;
    for (auto _ : state) {
        double pass;
        if (copyFirst) {
            copyTime += copyOnce();
            pass = cutOnce();
        } else {
            pass = cutOnce();
            copyTime += copyOnce();
        }
        copyFirst = !copyFirst;
        passTime += pass;
        state.SetIterationTime(pass);
    }
    state.counters["vs_copy"] = copyTime > 0 ? passTime / copyTime : 0;
}

BENCHMARK(BM_MaskPass)
    ->ArgNames({"size", "stencils", "zero_fill"})
    ->ArgsProduct({{512, 1024}, {1, 2, 3}, {fresh, unfilled}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
