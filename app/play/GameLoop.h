#pragma once
// The fixed-step frame loop: every frame hands the engine exactly 1/fps s of game time. Headless
// runs step as fast as they can and never look at the wall clock; a run with a screen waits for
// each frame's moment, and skips ahead rather than rushing to catch up when it falls behind.
//
// One frame: the input's frame begins and its taps go through the Pointer (from window pixels,
// letterboxed, to what lies under the finger); the input hook runs; the engine steps; the
// frame-end hook runs; the frame's draw list is handed to the renderer. A windowed run may step
// the game more than once before it draws (stepGame, then draw) to catch up on a slow frame.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace engine {
class Application;
class Engine;
class Input;
class Renderer;
} // namespace engine

class GameLoop {
public:
    enum class Pacing { AsFastAsPossible, WallClock };

    GameLoop(engine::Engine& engine, engine::Application& app, int framesPerSecond);

    void setInput(engine::Input* input) { input_ = input; }
    void setRenderer(engine::Renderer* renderer) { renderer_ = renderer; }
    // Called once each time the application goes to the background (to make the saves safe).
    void onPause(std::function<void()> hook) { onPause_ = std::move(hook); }
    // Runs after every engine step (game-time stamps, the driver's records).
    void onFrameEnd(std::function<void()> hook) { onFrameEnd_ = std::move(hook); }
    // Runs once the frame's input has begun and its taps are on their way, before the engine
    // steps (the desktop's keys press controls here).
    void onInput(std::function<void()> hook) { onInput_ = std::move(hook); }
    // Set from elsewhere (a signal handler) to end the loop after the current frame.
    void setStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }

    // Runs until `frameLimit` frames have run, the application asks to quit or the stop flag is
    // set. Returns the number of frames run.
    std::uint64_t run(std::optional<std::uint64_t> frameLimit, Pacing pacing);
    // One frame: input, the engine's step, drawing.
    void stepFrame();
    // The parts of a frame: input and the engine's step; then handing the picture to the renderer.
    void stepGame();
    void draw();
    // Calls the pause hook if the application has gone to the background since the last look.
    void notePause();
    // The application asked to quit or the stop flag is set.
    bool shouldStop() const;
    // The stop flag alone: Ctrl-C or a termination request.
    bool stopFlagSet() const { return stop_ && stop_->load(std::memory_order_relaxed); }

    float frameSeconds() const { return frameSeconds_; }

private:
    void routeTaps();

    engine::Engine& engine_;
    engine::Application& app_;
    engine::Input* input_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
    std::function<void()> onPause_;
    std::function<void()> onFrameEnd_;
    std::function<void()> onInput_;
    const std::atomic<bool>* stop_ = nullptr;
    float frameSeconds_;
    bool wasPaused_ = false;
};
