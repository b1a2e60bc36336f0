/*
 * Turns SDL's mouse, touch and key events into taps, keys and ad taps that stay the same for a
 * whole frame. handle() maps pointer positions to the logical picture and starts, moves or ends a
 * press; a finished tap or a key lands in a queue. beginFrame() moves the queues to the lists the
 * game reads and works out the held control. The ad overlay is asked before the scene at both ends
 * of a press.
 */
#include "platform/sdl/SdlInput.h"

#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/components/Button.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {
namespace {

// What a finger at the logical point would touch in the scene as last drawn.
engine::PointerHit hitAt(std::optional<engine::Vec2> at) {
    if (!at || !engine::Engine::exists()) return {};
    return engine::Pointer::hitAt(engine::Engine::current(), *at);
}

} // namespace

// A null point is off the picture: only a full-screen ad claims it, as its body. On the picture,
// Part::Game means the overlay lets the point through.
std::optional<AdOverlay::Part> SdlInput::adPartAt(std::optional<engine::Vec2> at) const {
    if (!at) {
        if (adOverlay_.fullScreen == AdOverlay::FullScreen::None) return std::nullopt;
        return adOverlay_.fullScreen == AdOverlay::FullScreen::Interstitial
                   ? AdOverlay::Part::InterstitialBody
                   : AdOverlay::Part::VideoBody;
    }
    const AdOverlay::Part part = adOverlay_.partAt(at->x, at->y);
    if (part == AdOverlay::Part::Game) return std::nullopt;
    return part;
}

void SdlInput::press(std::optional<Press>& slot, std::optional<engine::Vec2> at) {
    if (const auto ad = adPartAt(at)) {
        slot = Press{{}, false, at, ad};
        return;
    }
    const engine::PointerHit hit = hitAt(at);
    slot = Press{engine::Ref<engine::GameObject>(hit.object), hit.object != nullptr, at, std::nullopt};
}

void SdlInput::release(std::optional<Press>& slot, std::optional<engine::Vec2> at) {
    if (!slot) return;
    const Press started = *slot;
    slot.reset();
    if (started.ad) {
        // Off the overlay adPartAt() gives null, which equals no part, so sliding off the ad
        // cancels its tap; the return keeps the release from the game either way.
        if (adPartAt(at) == started.ad) queuedAdTaps_.push_back(*started.ad);
        return;
    }
    // A full-screen ad that came up while the press was held takes its release too.
    if (adPartAt(at)) return;
    // Without the checks for a target, a press on nothing let go over nothing would compare null
    // with null and count as a tap.
    if (!at || !started.onSomething || !started.target) return;
    if (hitAt(at).object != started.target.get()) return;
    queuedTaps_.push_back({at->x, at->y});
}

void SdlInput::key(const SDL_KeyboardEvent& event) {
    if (event.repeat) return;
    const SDL_Keycode sym = event.keysym.sym;
    const bool back = sym == SDLK_ESCAPE || sym == SDLK_AC_BACK;
    if (adOverlay_.fullScreen != AdOverlay::FullScreen::None) {
        if (back) queuedAdTaps_.push_back(adOverlay_.backKeyPart());
        return;
    }
    if (back)
        queuedBack_ = true;
    else
        queuedKeys_.push_back(sym);
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // A touch already counts through its own events.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
        const auto at =
            window_.mouseToLogical(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            press(mouse_, at);
            mouseIsLatest_ = true;
        } else {
            release(mouse_, at);
        }
        return;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouse_) return;
        mouse_->at =
            window_.mouseToLogical(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // A touch that SDL made up from the mouse: the mouse already counts.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        const auto at = window_.touchToLogical(event.tfinger.x, event.tfinger.y);
        const SDL_FingerID finger = event.tfinger.fingerId;
        if (event.type == SDL_FINGERDOWN) {
            // Only a finger going down makes a slot; moving and lifting use find(), so a finger
            // whose press was cancelled does not come back.
            press(fingers_[finger], at);
            latestFinger_ = finger;
            mouseIsLatest_ = false;
            return;
        }
        auto it = fingers_.find(finger);
        if (it == fingers_.end()) return; // its press was cancelled
        if (event.type == SDL_FINGERUP) {
            release(it->second, at);
            fingers_.erase(it);
        } else if (it->second) {
            it->second->at = at;
        }
        return;
    }
    case SDL_KEYDOWN:
        key(event.key);
        return;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelPresses();
        return;
    default:
        return;
    }
}

// Taps and keys already queued stay and still reach the next frame.
void SdlInput::cancelPresses() {
    mouse_.reset();
    fingers_.clear();
    latestFinger_.reset();
    held_ = nullptr;
}

// The mouse wins if it went down last and is still held, then the newest finger, then the mouse
// again. With fingers 1 and 2 down and 2 lifted, finger 1 does not take its place.
const SdlInput::Press* SdlInput::latestPress() const {
    if (mouseIsLatest_ && mouse_) return &*mouse_;
    if (latestFinger_)
        if (auto it = fingers_.find(*latestFinger_); it != fingers_.end() && it->second) return &*it->second;
    if (mouse_) return &*mouse_;
    return nullptr;
}

void SdlInput::beginFrame() {
    backDown_ = queuedBack_;
    queuedBack_ = false;
    // Swapping and then clearing hands over what gathered since the last call and drops the old
    // frame's: two taps before one call show together and are gone at the next.
    taps_.swap(queuedTaps_);
    queuedTaps_.clear();
    keys_.swap(queuedKeys_);
    queuedKeys_.clear();
    adTaps_.swap(queuedAdTaps_);
    queuedAdTaps_.clear();

    // Worked out afresh from where the pointer is now, so sliding off a control lets it go and
    // sliding back holds it again. A press on an ad has no target and holds nothing.
    held_ = nullptr;
    if (const Press* p = latestPress(); p && p->target) {
        const engine::PointerHit hit = hitAt(p->at);
        if (hit.kind == engine::PointerHit::Kind::Control && hit.object == p->target.get())
            held_ = hit.button;
    }
}

engine::Button* SdlInput::heldControl() const {
    return held_.get();
}

} // namespace platform
