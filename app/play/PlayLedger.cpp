/*
 * Keeps a running account of diamonds from presses and analytics events, for comparison with the
 * stored balance. A press is noted in pressTaken; a skip is judged only in frameEnded, once its
 * effect on the level can be seen. Video rewards wait one frame in dueSoon_ before they count as
 * earned, and runEnds settles those still waiting.
 */
#include "app/play/PlayLedger.h"

#include "core/Progress.h"
#include "engine/components/Button.h"
#include "flow/GameManager.h"

#include <algorithm>

namespace {

// The operation the press runs, by its binding: the control's job as the scene gives it.
bool runs(const engine::Button& button, const char* op) {
    return std::any_of(button.onClick.begin(), button.onClick.end(),
                       [op](const engine::Binding& b) { return b.op == op; });
}

} // namespace

// Clears only what belongs to one run; the totals and the paid level carry over.
void PlayLedger::runBegins() {
    eventsSeen_ = 0;
    dueSoon_ = 0;
    skipPressed_ = false;
}

void PlayLedger::pressTaken(const engine::Button& button) {
    if (runs(button, "ContinueButton")) {
        GameManager* level = GameManager::instance.get();
        // One reward per GameManager: a second Continue press on the same one adds nothing.
        if (level && continuePaidFor_.get() != level) {
            continuePaidFor_ = level;
            earned_ += continueReward;
            ++continues_;
        }
    } else if (runs(button, "SkipBtn_SpendDiamonds") && !skipPressed_) {
        // Level and balance are taken before the bindings run, as they may change both; further
        // skip presses in the frame keep these first values.
        skipPressed_ = true;
        levelAtSkip_ = Progress::Level();
        balanceAtSkip_ = Progress::Diamonds();
    }
}

void PlayLedger::frameEnded(const std::vector<std::string>& newEvents) {
    // Last frame's rewards had this frame to reach the balance.
    earned_ += dueSoon_;
    // From 100 diamonds, a video event makes 100 or 250 acceptable after this frame; after the
    // next one, only 250.
    dueSoon_ = 0;
    eventsSeen_ += newEvents.size();
    for (const std::string& name : newEvents)
        if (name == "150 Rewarded Video Completed") {
            dueSoon_ += videoReward;
            ++videos_;
        }
    if (skipPressed_) {
        skipPressed_ = false;
        if (balanceAtSkip_ >= skipPrice && Progress::Level() > levelAtSkip_ && !GameManager::isGameOver) {
            paid_ += skipPrice;
            ++skips_;
        }
    }
}

void PlayLedger::runEnds(std::int64_t storedBalance) {
    // Pending rewards count all together or not at all. With 100 expected and 150 pending, a
    // stored 250 adds 150 to earned_; any other balance takes the video back out of videos_.
    if (dueSoon_ > 0 && storedBalance == expected() + dueSoon_)
        earned_ += dueSoon_;
    else
        videos_ -= static_cast<int>(dueSoon_ / videoReward);
    dueSoon_ = 0;
    skipPressed_ = false;
}

std::string PlayLedger::disagreement(std::int64_t storedBalance) const {
    const std::int64_t owed = expected();
    if (storedBalance == owed || (dueSoon_ > 0 && storedBalance == owed + dueSoon_)) return {};
    std::string text = "\"Diamonds\" is " + std::to_string(storedBalance) + ", but " +
                       std::to_string(opening_) + " at the start + " + std::to_string(earned_) +
                       " earned - " + std::to_string(paid_) + " paid = " + std::to_string(owed);
    if (dueSoon_ > 0) text += " (or " + std::to_string(owed + dueSoon_) + " with the video reward just told)";
    return text;
}
