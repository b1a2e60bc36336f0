#pragma once
// The player's progress as stored: the level reached ("Level") and the diamond balance
// ("Diamonds"). Every change of either goes through here, on the main thread, and is stored at
// once as one commit, so what the player saw on screen is what the next run finds. The balance
// never goes below 0, and neither counter wraps: both stop at the largest value they can hold.

#include <cstdint>

class Progress {
public:
    static std::int32_t Level();
    static std::int32_t Diamonds();

    // Adds a reward; returns how many were added (fewer only at the top of the range).
    static std::int32_t GrantDiamonds(std::int32_t diamonds);
    // Takes diamonds off; false, with nothing changed, when the balance is below the amount.
    static bool SpendDiamonds(std::int32_t diamonds);
    // The level goes up by one.
    static void RaiseLevel();
    // The level to build: "Level", stored as 1 first on a fresh install (1 without a store).
    static std::int32_t StartLevel();
    // A skip: the price off the balance and the level up by one, in one commit, so a run that
    // ends right after it has both or neither. False, with nothing changed, when the balance is
    // below the price.
    static bool PayForSkip(std::int32_t price);
};
