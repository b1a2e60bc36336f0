#pragma once
// The diamonds a player has earned and paid, kept from what the game did in front of them rather
// than from its store, so the balance can be checked against it: "Diamonds" must equal the
// balance play began with, plus what was earned, minus what was paid.
//   earned: 50 for the first press of Continue that a level-complete panel takes; 150 for each
//           "150 Rewarded Video Completed" the game reports, which it must have paid by the end of
//           the frame after the one that saw it (the reward reaches the game between frames);
//   paid:   200 for a press of the diamond skip that moves the level on ("Level" higher at the end
//           of the frame, the level not won) from a balance of 200 or more.
// One ledger lasts across restarts of the game on the same data folder.

#include "engine/Object.h"

#include <cstdint>
#include <string>
#include <vector>

class GameManager;
namespace engine {
class Button;
}

class PlayLedger {
public:
    static constexpr std::int64_t continueReward = 50;
    static constexpr std::int64_t videoReward = 150;
    static constexpr std::int64_t skipPrice = 200;

    explicit PlayLedger(std::int64_t openingBalance) : opening_(openingBalance) {}

    // A run of the game begins: its analytics events start from none.
    void runBegins();
    // A press the game took (Button::watchPresses), before its bindings run.
    void pressTaken(const engine::Button& button);
    // After every frame, with the analytics events of this run from eventsSeen() on, in order.
    void frameEnded(const std::vector<std::string>& newEvents);
    std::size_t eventsSeen() const { return eventsSeen_; }
    // The run ends with this balance stored: a reward the game was told of with no frame since
    // counts only if the game paid it already.
    void runEnds(std::int64_t storedBalance);

    // What the balance must be now; and while a reward's frame of grace lasts, what it may also be.
    std::int64_t expected() const { return opening_ + earned_ - paid_; }
    std::int64_t dueSoon() const { return dueSoon_; }
    // Empty when the stored balance agrees, else what is wrong.
    std::string disagreement(std::int64_t storedBalance) const;

    std::int64_t earned() const { return earned_; }
    std::int64_t paid() const { return paid_; }
    int continues() const { return continues_; }
    int videos() const { return videos_; }
    int skips() const { return skips_; }

private:
    std::int64_t opening_ = 0, earned_ = 0, paid_ = 0;
    std::int64_t dueSoon_ = 0; // video rewards seen in the last frame's events
    std::size_t eventsSeen_ = 0;
    engine::Ref<GameManager> continuePaidFor_; // the level whose panel Continue paid
    bool skipPressed_ = false;
    std::int64_t levelAtSkip_ = 0, balanceAtSkip_ = 0;
    int continues_ = 0, videos_ = 0, skips_ = 0;
};
