// Pressing play: the real game from its first scene, frames paced at 60 a second as a window
// runs them, two and a half seconds of main menu (the play button fades in), then play pressed
// and four seconds of the game-play scene (the level's recipe painted, the dipper and the bucket
// in). Each frame's own work is timed as a window's frame does it: the engine's step and the
// frame-end hook, the list of what it draws, and the drawing by the game's SDL renderer (which
// decodes and uploads any picture not yet up), into a small software picture so that filling
// pixels does not swamp the rest. The longest frame after the first menu frame, pressing play
// included (median of five fresh starts), is measured against a 60 fps frame.

#include "Figure.h"
#include "GameRun.h"
#include "engine/DrawList.h"
#include "engine/components/Button.h"
#include "platform/sdl/SdlOffscreen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double frameMs = 1000.0 / 60;

struct Run {
    double longestMs = 0;    // after the first menu frame, through pressing play into the level
    double pressFrameMs = 0; // the frame that loads the game-play scene
    bool ok = false;
};

Run playOnce(int level) {
    Run run;
    bench::GameRun game(level);
    platform::SdlOffscreen screen(108, 192);
    if (!game.started() || !screen.ok()) return run;
    engine::Engine& engine = game.engine;

    auto next = Clock::now();
    // One paced frame; its own work in milliseconds.
    auto frame = [&] {
        std::this_thread::sleep_until(next);
        next += std::chrono::microseconds(16667);
        const auto t0 = Clock::now();
        game.step();
        screen.draw(engine::DrawList::build(engine));
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    while (engine.activeSceneName() != "MainMenu" && engine.frame() < 600)
        frame();
    if (engine.activeSceneName() != "MainMenu") return run;
    // That was the first menu frame; from here on every frame counts.
    for (int k = 0; k < 150; ++k) // the play button fades in
        run.longestMs = std::max(run.longestMs, frame());
    auto* play = engine.find("Canvas/MenuButtons/PlayButton");
    auto* button = play ? play->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->press()) return run;
    run.pressFrameMs = frame();
    run.longestMs = std::max(run.longestMs, run.pressFrameMs);
    if (engine.activeSceneName() != "GamePlay") return run;
    for (int k = 0; k < 240; ++k)
        run.longestMs = std::max(run.longestMs, frame());
    run.ok = true;
    return run;
}

} // namespace

int main() {
    // Level 12 cuts three masks into the reference; level 1 cuts none. Each run is a fresh start,
    // so nothing is decoded yet; the median of five runs' longest frames counts.
    for (int level : {1, 12}) {
        std::vector<double> longest, press;
        for (int k = 0; k < 5; ++k) {
            const Run r = playOnce(level);
            if (!r.ok) {
                std::printf("level %d: the game did not reach its game-play scene\n", level);
                return 1;
            }
            longest.push_back(r.longestMs);
            press.push_back(r.pressFrameMs);
        }
        std::printf(
            "level %d: the press frame (the game-play scene's load) %.2f ms, the longest frames of the runs",
            level, bench::median(press));
        for (double ms : longest)
            std::printf(" %.2f", ms);
        std::printf(" ms\n");
        bench::report(
            {"longest frame after the first menu frame, pressing play into level " + std::to_string(level),
             "a 60 fps frame", frameMs, bench::median(longest), "ms", 1});
    }
    return 0;
}
