// The idle main menu, windowed: the CPU the game takes while the menu sits there for a player
// who has agreed to the data terms (its dots change colour now and then, nothing else moves), against a bare
// SDL window of the same size and renderer presenting a cleared frame at every refresh. Both are read from
// outside, every thread's CPU time over the same stretch of wall time, a while after each has started.

#include "Child.h"
#include "Figure.h"
#include "ScratchFolder.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace {

constexpr auto settle = std::chrono::seconds(3);
constexpr auto measured = std::chrono::seconds(8);

// Share of one core the program took over the measured stretch, in percent.
double cpuShare(const bench::Child& child) {
    std::this_thread::sleep_for(settle);
    const double cpu0 = child.cpuSeconds(), t0 = bench::steadySeconds();
    std::this_thread::sleep_for(measured);
    const double cpu1 = child.cpuSeconds(), t1 = bench::steadySeconds();
    return 100 * (cpu1 - cpu0) / (t1 - t0);
}

} // namespace

int main() {
    if (!bench::haveDisplay("IdleMenuFigure")) return 1;
    const bench::ScratchFolder scratch;
    const auto log = scratch.path() / "out.log";

    // A player who has agreed to the data terms: the menu alone, no consent panel over it.
    const auto data = scratch.path() / "data";
    const auto agreed = scratch.path() / "agreed.tinct";
    std::ofstream(agreed) << "set-pref Accepted int 1\nframes 1\n";
    {
        bench::Child setUp(
            {bench::gameProgram(), "--headless", "--data-dir", data.string(), "--script", agreed.string()},
            log);
        if (setUp.wait() != 0) {
            std::fprintf(stderr, "IdleMenuFigure: the data folder was not set up:\n%s",
                         setUp.output().c_str());
            return 1;
        }
    }
    bench::Child game(bench::gameCommand(data), log);
    const double gameShare = cpuShare(game);
    if (!game.running()) {
        std::fprintf(stderr, "IdleMenuFigure: the game stopped:\n%s", game.output().c_str());
        return 1;
    }
    const std::vector<std::string> size = bench::windowSizeOf(game);
    game.stop();

    bench::Child bare({bench::floorProgram(), "--idle", size[0], size[1]}, log);
    const double floorShare = cpuShare(bare);
    bare.stop();

    bench::report({"idle main menu, CPU", "bare SDL window at vsync, " + size[0] + " x " + size[1],
                   floorShare, gameShare, "% of a core", 1.5});
    return 0;
}
