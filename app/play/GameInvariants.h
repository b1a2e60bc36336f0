#pragma once
// The rules the game keeps at the end of every frame, whatever the player did:
//   - every painting controller's record lists have one length, and so have its recipe lists;
//   - its match position `i` lies within the recipe (0 to the recipe's length);
//   - the balance ("Diamonds") is never below 0, and equals what the ledger says;
//   - "Level" never falls (across restarts too);
//   - no object or component that was destroyed is still reachable through the scene graph.
// One checker lasts across restarts of the game on the same data folder.

#include <cstdint>
#include <string>

class PlayLedger;
namespace engine {
class Engine;
}

class GameInvariants {
public:
    // Empty when all hold, else the first broken one, said in a line.
    std::string check(const engine::Engine& engine, const PlayLedger& ledger);
    std::int32_t highestLevel() const { return highestLevel_; }

private:
    std::int32_t highestLevel_ = 0;
};
