#pragma once
// Random play's chooser: from one seed, the same sequence of inputs every time. An input is what
// a restless player (and the phone around them) might do next: tap anywhere, press a control that
// shows, press the back key, switch away and back, let some frames pass, have the ad network
// answer, make the next right dip or reset the level (the built-in player's way, so play gets past
// the first levels), or quit and start the game again on the same data.

#include "base/Random.h"
#include "platform/ads/AdAnswer.h"

#include <cstdint>
#include <string>

struct MonkeyInput {
    enum class Kind { Tap, Press, Back, Focus, Frames, Ad, Dip, Reset, Restart };

    Kind kind = Kind::Frames;
    float x = 0, y = 0;     // Tap: a point of the game's 1080 x 1920 picture
    std::uint32_t pick = 0; // Press: which of the controls that show (taken modulo their number)
    int frames = 0;         // frames to run after the input (Frames: how many)
    platform::AdFormat adFormat = platform::AdFormat::Banner;
    platform::AdOutcome adOutcome = platform::AdOutcome::Load;

    static const char* nameOf(Kind kind);
};

class Monkey {
public:
    // pace: the share, 0 to 1, of the usual inputs that let time pass (frames, the built-in
    // player's dips and resets, quits and restarts) that are kept; the others give way to inputs
    // that take none, so that a short run can still send many inputs.
    explicit Monkey(std::uint64_t seed, double pace = 1) : random_(seed), pace_(pace) {}

    MonkeyInput next();
    // For the choices an input leaves open (which part of an ad a tap meets).
    engine::Random& random() { return random_; }

private:
    engine::Random random_;
    bool kept(); // true with the chance pace_
    double pace_;
};
