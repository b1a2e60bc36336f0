// The main thread's CPU time of each frame of a dip, in the real game run headless as
// `tinct --headless --autoplay` runs it: the built-in player plays levels with one and two masks
// and every frame from the one that takes its tap on the dipping object to the one that ends the
// dip (the object at rest again, the check run, the masks released) is timed, from the frame's
// input to its picture handed to the renderer, less what reading the clock costs. The floor is
// the time a 60 fps frame has: the median frame is to take under 0.1 % of it and the 99th
// percentile under 2 %. Several runs; the figures are the medians of their medians and of their
// 99th percentiles.

#include "Figure.h"
#include "HeadlessGame.h"

#include "app/play/BuiltInPlayer.h"
#include "app/play/LevelState.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace {

constexpr double frameBudgetUs = 1e6 / 60;
constexpr int runs = 3;
constexpr int levelsPerRun = 4;
constexpr int firstLevel = 7; // levels 7 to 10: two masks each

double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// What reading the clock itself costs, as it is read around a frame: the median of many pairs of
// readings with nothing between them. Each frame's time has it taken off.
double clockCostUs() {
    std::vector<double> pairs(2001);
    for (double& pair : pairs) {
        const double a = threadCpuUs();
        pair = threadCpuUs() - a;
    }
    return bench::median(std::move(pairs));
}

struct Run {
    double median = 0, p99 = 0;
    std::size_t frames = 0;
};

Run playOnce(std::uint64_t seed) {
    bench::ScratchFolder data;
    double began = 0, lastFrame = 0;
    bench::HeadlessGame::Hooks hooks;
    hooks.frameBegins = [&] { began = threadCpuUs(); };
    const double clockCost = clockCostUs();
    hooks.frameDrawn = [&] { lastFrame = threadCpuUs() - began - clockCost; };
    bench::HeadlessGame game(data.path(), seed, std::move(hooks));
    game.prefs->setInt("Level", firstLevel);

    std::vector<double> dipFrames;
    bool wasReady = false, inDip = false;
    game.session.afterFrame = [&] {
        const bool inLevel = LevelState::read().has_value();
        const bool ready = inLevel && BuiltInPlayer::readyForDip();
        // A dip begins in the frame that takes the tap: the object was at rest and is not now.
        if (inLevel && wasReady && !ready) inDip = true;
        if (inDip) dipFrames.push_back(lastFrame);
        if (inDip && (ready || !inLevel || BuiltInPlayer::levelCompleteShown())) inDip = false;
        wasReady = ready;
    };
    if (game.autoplay(levelsPerRun) != 0) {
        std::fprintf(stderr, "DipFrameFigure: the built-in player did not win its levels\n");
        std::exit(1);
    }
    return {bench::percentile(dipFrames, 0.5), bench::percentile(dipFrames, 0.99), dipFrames.size()};
}

} // namespace

int main() {
    std::vector<double> medians, p99s;
    for (int r = 0; r < runs; ++r) {
        const Run run = playOnce(7 + static_cast<std::uint64_t>(r));
        std::printf("run %d: %zu dip frames, median %.2f us, 99th percentile %.2f us\n", r + 1, run.frames,
                    run.median, run.p99);
        medians.push_back(run.median);
        p99s.push_back(run.p99);
    }
    bench::report({"frame CPU during a dip, median", "a 60 fps frame", frameBudgetUs,
                   bench::percentile(medians, 0.5), "us", 0.001});
    bench::report({"frame CPU during a dip, 99th percentile", "a 60 fps frame", frameBudgetUs,
                   bench::percentile(p99s, 0.5), "us", 0.02});
    return 0;
}
