#pragma once
// The built-in player: plays the level in play as a person would, only through taps on the
// screen (Finger, then the Pointer), waiting between actions. One dip: press the colour button,
// press mask buttons until exactly the layer's masks are selected, in order, tap the dipping
// object, and wait until the dip is over (the dipping object at rest, its bounce done, the check
// run and the masks released) before anything else. Every wait has a deadline in game time.

#include "app/play/Finger.h"
#include "app/play/Layer.h"

#include <functional>
#include <string>

struct Session;
namespace engine {
class GameObject;
}

class BuiltInPlayer {
public:
    explicit BuiltInPlayer(Session& session);

    // Dips right layers (DipChooser) until the level-complete panel shows.
    bool solve(double deadline);
    // The next right dip (DipChooser), once the level waits for one; false when none is left.
    bool dipRight(double deadline);
    // One dip of the layer.
    bool dip(const Layer& layer, double deadline);
    // Presses reset and waits until the dipping object is back and the layers are gone.
    bool reset(double deadline);
    // Taps the object and waits a person's pause; false when it is off the screen.
    bool press(engine::GameObject& obj);
    // Runs frames until the condition holds; false at the deadline or when the game quits.
    bool waitUntil(const std::function<bool()>& condition, double deadline, const char* what);
    void pause();

    // The level-complete panel of the level in play is showing.
    static bool levelCompleteShown();
    // The level in play waits for a dip: recipe made, dipping object at rest, no check pending.
    static bool readyForDip();

    int dips() const { return dips_; }
    // Why the last failed call failed.
    const std::string& failure() const { return failure_; }
    // What the last failed call was waiting for when its deadline came ("the dip to end"); empty
    // when it failed for another reason.
    const std::string& timedOutWaitingFor() const { return timedOutWaitingFor_; }

private:
    bool selectColour(int colorId);
    bool selectMasks(const std::vector<int>& wanted);
    bool fail(std::string why);
    bool timedOut(const char* what);

    Session& session_;
    Finger finger_;
    int dips_ = 0;
    std::string failure_;
    std::string timedOutWaitingFor_;
};
