#include "app/program/WindowedLoop.h"

#include "app/play/GameLoop.h"
#include "app/program/DesktopKeys.h"
#include "app/program/FramePacer.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/sdl/SdlDevices.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How long a paused loop waits for an event before it looks at the stop flag again.
constexpr int pausedWaitMilliseconds = 250;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// One refresh of the display the window is on; 60 Hz when SDL cannot tell.
double refreshSeconds(SDL_Window* window) {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return 1.0 / mode.refresh_rate;
    return 1.0 / 60;
}

// The most memory the process has held so far (VmHWM), in KB; 0 where /proc does not tell.
long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// How long the start took to put a picture up, on the steady clock, so that a watcher that noted
// the time it started the game can tell.
void noteFirstFrame() {
    const double at = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    engine::log::info("app: first frame shown at ", std::to_string(at),
                      " s on the steady clock, peak memory ", peakKilobytes(), " KB");
}

} // namespace

WindowedLoop::WindowedLoop(engine::Engine& engine, GameLoop& loop, platform::SdlDevices& devices,
                           platform::SimulatedAdNetwork* ads)
    : engine_(engine), loop_(loop), devices_(devices), ads_(ads) {
    loop_.setInput(&devices_.input());
    loop_.setRenderer(&devices_.renderer());
    loop_.onInput([this] {
        answerAdTaps();
        for (SDL_Keycode key : devices_.input().keysDown())
            DesktopKeys::press(engine_, key);
    });
}

void WindowedLoop::showAds() {
    if (!ads_) return;
    const platform::AdOverlay overlay = ads_->screen().overlay();
    devices_.renderer().setAdOverlay(overlay);
    devices_.input().setAdOverlay(overlay);
}

void WindowedLoop::answerAdTaps() {
    if (ads_) ads_->answerTaps(devices_.input().adTaps());
}

void WindowedLoop::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    devices_.audio().setPaused(paused);
    devices_.renderer().setPausedVeil(paused);
    engine::log::info(paused ? "app: paused" : "app: resumed");
}

void WindowedLoop::start() {
    const double step = loop_.frameSeconds();
    pacer_.emplace(step, refreshSeconds(devices_.window().window()), devices_.window().vsync());
    lastFrame_ =
        Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step));
}

bool WindowedLoop::stopping() const {
    return loop_.shouldStop();
}

WindowedLoop::Turn WindowedLoop::turn(std::optional<std::uint64_t> mostSteps) {
    if (!pacer_) start();
    const auto stepDuration =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(loop_.frameSeconds()));
    devices_.pollEvents();
    if (devices_.app().isPaused()) {
        const bool justPaused = !paused_;
        setPaused(true);
        if (justPaused) loop_.draw(); // the picture as it stopped, under the paused veil
        loop_.notePause();
        if (devices_.takeExposed()) {
            showAds();
            loop_.draw(); // the same picture again, nothing moved
        }
        return {true, 0};
    }
    loop_.notePause();
    if (paused_) {
        setPaused(false);
        // The time away is not caught up: the next frame is one step, as if none had passed.
        pacer_->restart();
        lastFrame_ = Clock::now() - stepDuration;
    }

    const auto frameStart = Clock::now();
    const int due = pacer_->stepsFor(secondsBetween(lastFrame_, frameStart));
    lastFrame_ = frameStart;
    for (int k = 0; k < due && !loop_.shouldStop() && (!mostSteps || std::uint64_t(k) < *mostSteps); ++k) {
        loop_.stepGame();
        ++steps_;
    }
    devices_.takeExposed();
    // The frame draws the held control pressed.
    engine_.pointer().hold(devices_.input().heldControl());
    showAds();
    loop_.draw();
    if (!firstShown_) {
        noteFirstFrame();
        firstShown_ = true;
        devices_.audio().open(); // when it waits for the first frame
        if (afterFirstFrame_) afterFirstFrame_();
    }
    return {false, pacer_->sleepAfter(secondsBetween(frameStart, Clock::now()),
                                      devices_.renderer().presentedLast())};
}

std::uint64_t WindowedLoop::run(std::optional<std::uint64_t> stepLimit) {
    start();
    const std::uint64_t before = steps_;
    while (!loop_.shouldStop() && (!stepLimit || steps_ - before < *stepLimit)) {
        const Turn t = turn(stepLimit ? std::optional(*stepLimit - (steps_ - before)) : std::nullopt);
        if (t.paused)
            devices_.waitEvents(pausedWaitMilliseconds);
        else if (t.restSeconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(t.restSeconds));
    }
    return steps_ - before;
}
