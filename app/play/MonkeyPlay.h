#pragma once
// Random play (--monkey N): N inputs from the chooser (Monkey), sent to the game the way a player
// and the phone would send them, across every scene and across quits and restarts on the same
// data folder, with the game's rules (GameInvariants) checked at the end of every frame. The first
// broken rule ends the play at once, naming the seed and the input it came after.
//
// The simulated ad network answers only when an input says so, and every answer's events reach
// the game before its next frame, so one seed plays the same game on every machine. A tap or a
// press meets what lies on top where it lands: an ad on screen takes it (its close control, its
// body), as in a window.
//
// One MonkeyPlay lasts the whole play; play() runs one start of the game, from its first frame
// until it quits, is restarted, a rule breaks or the inputs run out.

#include "app/play/GameInvariants.h"
#include "app/play/Monkey.h"
#include "app/play/PlayLedger.h"
#include "engine/Object.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

struct Session;
namespace engine {
class GameObject;
class ScreenMapping;
} // namespace engine

class MonkeyPlay {
public:
    MonkeyPlay(std::uint64_t seed, std::uint64_t inputs, double pace = 1)
        : seed_(seed), inputs_(inputs), chooser_(seed, pace) {}

    // One start of the game. Returns the run's exit status: 0, or 1 once a rule broke or the run
    // was told to stop.
    int play(Session& session);
    // The game ended by a quit (the back key or the platform's) with inputs still to send.
    bool wantsRestart() const { return restart_; }
    bool broken() const { return !fault_.empty(); }
    // The game's random source for the next start: the same seed never plays twice the same way.
    std::uint64_t gameSeed() const { return seed_ + 0x9e3779b97f4a7c15ull * starts_; }

    // The line that ends the play: what broke, at which input, and the seed to play it again; or
    // what was played.
    std::string report() const;

private:
    void send(Session& session, const MonkeyInput& in);
    void touch(Session& session, float x, float y, const engine::ScreenMapping& mapping);
    void pressSomething(Session& session, std::uint32_t pick);
    void afterFrame(Session& session);
    void frames(Session& session, int n);
    bool adOnScreen(const Session& session) const;
    void answerAd(Session& session, int format, int outcome);
    std::string describe(const MonkeyInput& in) const;
    void remember(const MonkeyInput& in);

    std::uint64_t seed_, inputs_;
    Monkey chooser_;
    std::optional<PlayLedger> ledger_;
    GameInvariants rules_;
    std::uint64_t step_ = 0, frames_ = 0;
    int starts_ = 0, quitsByGame_ = 0, restarts_ = 0, dips_ = 0;
    std::int32_t firstLevel_ = 0;
    bool restart_ = false;
    std::string fault_;
    std::string pressed_;                                     // what the last press aimed at
    std::vector<engine::Ref<engine::GameObject>> pressables_; // what a press may aim at, as of:
    std::uint64_t pressablesFrame_ = 0;
    int pressablesStart_ = 0;
    std::deque<std::string> recent_; // the last inputs, oldest first, for the report
};
