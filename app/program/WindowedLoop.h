#pragma once
// The frame loop of a run with a window. Each turn takes in SDL's events, steps the game by the
// fixed step as many times as the wall clock says (FramePacer: one per shown frame on a 60 Hz
// display, a few more after a slow frame) and draws one picture, which the display's vsync
// paces. A picture that would look as the one on screen is not drawn again (SdlRenderer keeps
// it) and the loop sleeps out that refresh instead, so a still screen costs next to nothing.
// The desktop's keys press their controls as the frame's input begins (DesktopKeys). The sound
// device, when it waits, opens once the first frame is on its way to the screen, and so does
// whatever else was asked to wait for it (afterFirstFrame).
//
// While the application is paused (minimised, out of focus, in the background) the game stands
// still: no steps, no sound (the channels hold where they are), and the picture as it stopped
// under a "Paused" veil, drawn once as the pause begins and again when the window is uncovered. The loop then
// sleeps in SDL's event wait, so a paused game costs no processor time; the pause hook (saving) runs as the
// pause begins.
//
// run() is the desktop's loop; a page, whose browser calls it once a display frame and must never
// be kept waiting, calls turn() instead and lets the display pace it.
//
// The simulated ad network's ads are drawn over the game every frame from its screen; a click on
// them answers for the viewer: the banner opens, an interstitial's close control closes it and
// the rest of it opens it, a video's close control closes it before its end (no reward). The
// game below gets none of those clicks.

#include "app/program/FramePacer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class GameLoop;
namespace engine {
class Engine;
}
namespace platform {
class SdlDevices;
class SimulatedAdNetwork;
} // namespace platform

class WindowedLoop {
public:
    // The loop's input and renderer become the devices' own. `ads` may be null: no ads drawn.
    WindowedLoop(engine::Engine& engine, GameLoop& loop, platform::SdlDevices& devices,
                 platform::SimulatedAdNetwork* ads = nullptr);

    // Runs until the game quits, the loop's stop flag is set or `stepLimit` game steps have run.
    // Returns the number of game steps run.
    std::uint64_t run(std::optional<std::uint64_t> stepLimit);

    // Called once, as soon as the first frame is on its way to the screen.
    void afterFirstFrame(std::function<void()> call) { afterFirstFrame_ = std::move(call); }

    // One turn of the loop: SDL's events, then, unless the application is paused, the steps the
    // wall clock is worth (at most `mostSteps`) and one picture.
    struct Turn {
        bool paused = false;    // nothing stepped: the caller may wait for the next event
        double restSeconds = 0; // how long to sleep before the next turn, for a caller that paces
    };
    Turn turn(std::optional<std::uint64_t> mostSteps = std::nullopt);
    // Game steps run so far, by every run and turn.
    std::uint64_t steps() const { return steps_; }
    // Whether the loop is over: the game quits or the loop's stop flag is set.
    bool stopping() const;

private:
    void setPaused(bool paused);
    // What the network shows now goes to the renderer and, for the clicks, to the input.
    void showAds();
    void answerAdTaps();

    engine::Engine& engine_;
    GameLoop& loop_;
    platform::SdlDevices& devices_;
    platform::SimulatedAdNetwork* ads_;
    void start();

    bool paused_ = false;
    std::function<void()> afterFirstFrame_;
    // The pacing of the turns, made as the first one runs.
    std::optional<FramePacer> pacer_;
    std::chrono::steady_clock::time_point lastFrame_;
    std::uint64_t steps_ = 0;
    bool firstShown_ = false;
};
