#include "app/WindowedLoop.h"

#include "app/DesktopKeys.h"
#include "app/FramePacer.h"
#include "app/GameLoop.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "platform/ads/AdAnswer.h"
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
    // SDL returns 0 on success, and a refresh rate of 0 means unspecified, so both are checked
    // before dividing.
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
    // The callback holds this object's address, so the object must outlive any input handling by
    // the loop.
    loop_.onInput([this] {
        answerAdTaps();
        for (SDL_Keycode key : devices_.input().keysDown())
            DesktopKeys::press(engine_, key);
    });
}

void WindowedLoop::showAds() {
    if (!ads_) return;
    // Renderer and input receive the same overlay, so taps are judged against the ad that is
    // drawn.
    const platform::AdOverlay overlay = ads_->screen().overlay();
    devices_.renderer().setAdOverlay(overlay);
    devices_.input().setAdOverlay(overlay);
}

void WindowedLoop::answerAdTaps() {
    if (!ads_) return;
    for (const platform::AdOverlay::Part part : devices_.input().adTaps()) {
        const auto answer = platform::answerForTap(part);
        if (!answer) continue; // a video plays on; the tap only stays off the game
        ads_->answer(answer->format, answer->outcome);
        engine::log::info("ads: the player tapped the ", platform::AdOverlay::nameOf(part));
    }
}

void WindowedLoop::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    devices_.audio().setPaused(paused);
    devices_.renderer().setPausedVeil(paused);
    engine::log::info(paused ? "app: paused" : "app: resumed");
}

std::uint64_t WindowedLoop::run(std::optional<std::uint64_t> stepLimit) {
    const double step = loop_.frameSeconds();
    FramePacer pacer(step, refreshSeconds(devices_.window().window()), devices_.window().vsync());
    const auto stepDuration =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step));
    auto lastFrame = Clock::now() - stepDuration;
    std::uint64_t steps = 0;
    bool firstShown = false;

    while (!loop_.shouldStop() && (!stepLimit || steps < *stepLimit)) {
        devices_.pollEvents();
        if (devices_.app().isPaused()) {
            const bool justPaused = !paused_;
            setPaused(true);
            if (justPaused) loop_.draw(); // the picture as it stopped, under the paused veil
            loop_.notePause();
            devices_.waitEvents(pausedWaitMilliseconds);
            if (devices_.takeExposed()) {
                showAds();
                loop_.draw(); // the same picture again, nothing moved
            }
            continue;
        }
        loop_.notePause();
        if (paused_) {
            setPaused(false);
            // The time away is not caught up: the next frame is one step, as if none had passed.
            pacer.restart();
            lastFrame = Clock::now() - stepDuration;
        }

        const auto frameStart = Clock::now();
        const int due = pacer.stepsFor(secondsBetween(lastFrame, frameStart));
        lastFrame = frameStart;
        for (int k = 0; k < due && !loop_.shouldStop() && (!stepLimit || steps < *stepLimit); ++k) {
            loop_.stepGame();
            ++steps;
        }
        devices_.takeExposed();
        // The frame draws the held control pressed.
        engine_.pointer().hold(devices_.input().heldControl());
        showAds();
        loop_.draw();
        if (!firstShown) {
            noteFirstFrame();
            firstShown = true;
            devices_.audio().open(); // when it waits for the first frame
            if (afterFirstFrame_) afterFirstFrame_();
        }

        const double rest =
            pacer.sleepAfter(secondsBetween(frameStart, Clock::now()), devices_.renderer().presentedLast());
        if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
    return steps;
}
