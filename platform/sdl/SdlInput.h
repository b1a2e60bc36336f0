#pragma once
// The player's mouse, touch screen and keyboard, read from SDL's events.
//
// A tap is a press and a release on the same thing: the left mouse button or one finger goes
// down and comes up again over the same control or collider (as engine::Pointer decides what is
// under a point). It counts once, at the release point, for the frame that begins next; a press
// that slides off what it started on and is let go elsewhere taps nothing. Touches are taken from
// the touch events themselves: the mouse events SDL makes up from a touch (and the touches it
// makes up from a mouse) are dropped, so one touch is one tap.
//
// Escape and Android's back key are the back key. Other keys that go down are kept, without
// repeats, for the desktop's shortcuts (the program decides what they press).
//
// While a press is held on a control, that control is the held one (heldControl()), so that it
// can be drawn pressed; it stops being held when the pointer leaves it.
//
// The ad network's overlay (setAdOverlay: what was drawn last) lies above the game: a press that
// starts on it goes to the ad, never to the game, and released on the same part of it is an ad
// tap (adTaps()). While a full-screen ad is up it takes every press, the bars beside the picture
// too, and the keys: the back key closes it (an ad tap on its close control), other keys are
// dropped.

#include "engine/ports/Input.h"

#include "engine/Object.h"
#include "platform/AdOverlay.h"

#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace platform {

class SdlWindow;

class SdlInput : public engine::Input {
public:
    explicit SdlInput(const SdlWindow& window) : window_(window) {}

    // Takes in one event of SDL's queue; events that are not input are ignored.
    void handle(const SDL_Event& event);
    // Forgets the presses in progress (the window lost the focus): they tap nothing.
    void cancelPresses();

    void beginFrame() override;
    bool backKeyDown() const override { return backDown_; }
    // In logical pixels (the game's 1080 x 1920 picture).
    const std::vector<engine::ScreenPoint>& taps() const override { return taps_; }
    // Keys other than the back key that went down in this frame, oldest first.
    const std::vector<SDL_Keycode>& keysDown() const { return keys_; }

    // The control a press is held on at the start of this frame; null when there is none.
    engine::Button* heldControl() const;

    void setAdOverlay(const AdOverlay& overlay) { adOverlay_ = overlay; }
    // The parts of the ad overlay tapped in this frame, oldest first.
    const std::vector<AdOverlay::Part>& adTaps() const { return adTaps_; }

private:
    struct Press {
        engine::Ref<engine::GameObject> target; // what was under the press
        bool onSomething = false;
        std::optional<engine::Vec2> at;    // where the pointer is now; null off the picture
        std::optional<AdOverlay::Part> ad; // the part of the ad overlay it started on
    };

    void press(std::optional<Press>& slot, std::optional<engine::Vec2> at);
    void release(std::optional<Press>& slot, std::optional<engine::Vec2> at);
    void key(const SDL_KeyboardEvent& event);
    const Press* latestPress() const;
    // The part of the ad overlay at the point, if the overlay takes it.
    std::optional<AdOverlay::Part> adPartAt(std::optional<engine::Vec2> at) const;

    const SdlWindow& window_;
    std::optional<Press> mouse_;
    std::map<SDL_FingerID, std::optional<Press>> fingers_;
    std::optional<SDL_FingerID> latestFinger_;
    bool mouseIsLatest_ = false;

    bool queuedBack_ = false, backDown_ = false;
    std::vector<engine::ScreenPoint> queuedTaps_, taps_;
    std::vector<SDL_Keycode> queuedKeys_, keys_;
    engine::Ref<engine::Button> held_;

    AdOverlay adOverlay_;
    std::vector<AdOverlay::Part> queuedAdTaps_, adTaps_;
};

} // namespace platform
