#pragma once
// The frame loop of a run with a window. Each turn takes in SDL's events, steps the game by the
// fixed step as many times as the wall clock says (FramePacer: one per shown frame on a 60 Hz
// display, a few more after a slow frame) and draws one picture, which the display's vsync
// paces. The desktop's keys press their controls as the frame's input begins (DesktopKeys).
//
// While the application is paused (minimised, out of focus, in the background) the game stands
// still: no steps, no sound (the channels hold where they are), no drawing, except to put the
// picture back when the window is uncovered. The loop then sleeps in SDL's event wait, so a
// paused game costs no processor time; the pause hook (saving) runs as the pause begins.

#include <cstdint>
#include <optional>

class GameLoop;
namespace engine {
class Engine;
}
namespace platform {
class SdlDevices;
}

class WindowedLoop {
public:
    // The loop's input and renderer become the devices' own.
    WindowedLoop(engine::Engine& engine, GameLoop& loop, platform::SdlDevices& devices);

    // Runs until the game quits, the loop's stop flag is set or `stepLimit` game steps have run.
    // Returns the number of game steps run.
    std::uint64_t run(std::optional<std::uint64_t> stepLimit);

private:
    void setPaused(bool paused);

    engine::Engine& engine_;
    GameLoop& loop_;
    platform::SdlDevices& devices_;
    bool paused_ = false;
};
