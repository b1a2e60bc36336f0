// Start: from starting the game to its first frame on the way to the screen (the first scene's;
// the menu follows 0.1 s later), and the peak memory the process had taken by then, each against
// a bare SDL program that opens a window of the same size with the same renderer and presents one
// frame. Medians of alternating runs (the start of either varies by a tenth from run to run on a
// virtual display), on one data folder that a first run has made (a returning player's start);
// the first runs of each also warm the disk cache.

#include "Child.h"
#include "Figure.h"
#include "ScratchFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int rounds = 21;

struct Start {
    double seconds = 0;
    double kilobytes = 0;
};

// The first frame's time after the start and the peak memory, from the "first frame" line.
bool readStart(const bench::Child& child, const char* marker, Start& out) {
    const std::string rest = child.lineAfter(marker);
    const auto memory = rest.find("peak memory ");
    if (rest.empty() || memory == std::string::npos) return false;
    out = {std::strtod(rest.c_str(), nullptr) - child.started(),
           std::strtod(rest.c_str() + memory + 12, nullptr)};
    return true;
}

} // namespace

int main() {
    if (!bench::haveDisplay("StartFigure")) return 1;
    const bench::ScratchFolder scratch;
    const auto data = scratch.path() / "data";
    const auto log = scratch.path() / "out.log";

    std::vector<std::string> size;
    {
        bench::Child first(bench::gameCommand(data, {"--frames", "1"}), log);
        first.wait();
        size = bench::windowSizeOf(first);
    }
    // One start of the game, one of the floor; false when it told no first frame.
    const auto startGame = [&](Start& out) {
        bench::Child tinct(bench::gameCommand(data, {"--frames", "1"}), log);
        tinct.wait();
        if (readStart(tinct, "app: first frame shown at ", out)) return true;
        std::fprintf(stderr, "StartFigure: the game told no first frame:\n%s", tinct.output().c_str());
        return false;
    };
    const auto startFloor = [&](Start& out) {
        bench::Child floor({bench::floorProgram(), "--first-frame", size[0], size[1]}, log);
        floor.wait();
        if (readStart(floor, "first frame: ", out)) return true;
        std::fprintf(stderr, "StartFigure: the floor told no first frame:\n%s", floor.output().c_str());
        return false;
    };
    std::vector<double> gameTimes, floorTimes, gameMemory, floorMemory;
    for (int round = 0; round < rounds + 1; ++round) {
        Start game, bare;
        // Each goes first in every other round, so neither always starts on the other's heels.
        const bool gameFirst = round % 2 == 0;
        if (gameFirst && !startGame(game)) return 1;
        if (!startFloor(bare)) return 1;
        if (!gameFirst && !startGame(game)) return 1;
        if (round == 0) continue; // the warm-up
        gameTimes.push_back(game.seconds * 1000);
        floorTimes.push_back(bare.seconds * 1000);
        gameMemory.push_back(game.kilobytes);
        floorMemory.push_back(bare.kilobytes);
    }
    const std::string floorLabel = "bare SDL program, one frame, " + size[0] + " x " + size[1];
    bench::report({"start to the first frame", floorLabel, bench::median(floorTimes),
                   bench::median(gameTimes), "ms", 1.1});
    bench::report({"peak memory at the first frame", floorLabel, bench::median(floorMemory),
                   bench::median(gameMemory), "KB", 1.1});
    return 0;
}
