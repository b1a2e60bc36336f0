/*
 * Drives the engine by a fixed step worked out from a frame rate. The run method paces the frames
 * and calls stepFrame, which steps the game, draws it and then looks for a pause. A stop is asked
 * for only between frames, so a frame once begun is finished. Input, renderer and hooks are
 * optional, and each is tested before use.
 */
#include "app/play/GameLoop.h"

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/ScreenMapping.h"
#include "engine/ports/Application.h"
#include "engine/ports/Input.h"
#include "engine/ports/Renderer.h"

#include <chrono>
#include <thread>
#include <vector>

// A rate of zero or less falls back to 60, so neither division can meet a zero.
GameLoop::GameLoop(engine::Engine& engine, engine::Application& app, int framesPerSecond)
    : engine_(engine), app_(app),
      frameSeconds_(1.0f / static_cast<float>(framesPerSecond > 0 ? framesPerSecond : 60)) {
    engine_.setFrameSeconds(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60));
}

bool GameLoop::shouldStop() const {
    return app_.quitRequested() || stopFlagSet();
}

void GameLoop::notePause() {
    const bool paused = app_.isPaused();
    // Fires only on the change to paused: for the readings false, true, true, false, true it runs
    // at the second and the fifth.
    if (paused && !wasPaused_ && onPause_) onPause_();
    wasPaused_ = paused;
}

void GameLoop::routeTaps() {
    const engine::ScreenSize screen = app_.screenSize();
    const engine::ScreenMapping mapping(static_cast<float>(screen.width), static_cast<float>(screen.height));
    std::vector<engine::Vec2> points;
    // A point that maps to nothing is dropped; the rest reach the Pointer in one call.
    for (const engine::ScreenPoint& p : input_->taps())
        if (auto logical = mapping.windowToLogical({p.x, p.y})) points.push_back(*logical);
    engine::Pointer::tapAll(engine_, points);
}

void GameLoop::stepGame() {
    if (input_) {
        input_->beginFrame();
        routeTaps();
    }
    if (onInput_) onInput_();
    engine_.step();
    if (onFrameEnd_) onFrameEnd_();
}

void GameLoop::draw() {
    if (renderer_) renderer_->drawList(engine::DrawList::build(engine_));
}

void GameLoop::stepFrame() {
    stepGame();
    draw();
    notePause();
}

std::uint64_t GameLoop::run(std::optional<std::uint64_t> frameLimit, Pacing pacing) {
    using Clock = std::chrono::steady_clock;
    const auto frameTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds_));
    auto nextFrame = Clock::now();
    std::uint64_t frames = 0;
    while (!shouldStop() && (!frameLimit || frames < *frameLimit)) {
        if (pacing == Pacing::WallClock) {
            std::this_thread::sleep_until(nextFrame);
            // Counting from the planned moment, not from the moment of waking, keeps small delays
            // from adding up.
            nextFrame += frameTime;
            // More than a few frames behind (the machine was suspended, say): start afresh.
            if (Clock::now() - nextFrame > 4 * frameTime) nextFrame = Clock::now();
        }
        stepFrame();
        ++frames;
    }
    return frames;
}
