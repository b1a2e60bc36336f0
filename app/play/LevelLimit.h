#pragma once
// How long the built-in player goes on with one level before it gives up on it. A level played
// with mistakes is slow, not stuck: each wrong dip, and the reset after it, takes its seconds, so
// the level's time grows with the dips made. And a level may be one the player cannot win (every
// dip a mistake): past so many dips for each layer of its recipe it gives up. Either limit, when
// it is hit, is named in the player's line.

#include <string>

struct LevelLimit {
    static constexpr double baseSeconds = 60;   // game time for the level to come in and the first dips
    static constexpr double secondsPerDip = 10; // a dip takes about 2 s, with a reset after it about 3.5
    // With 30 % mistakes a level takes about 3 dips a layer; the most in 12000 levels was 88 for 4.
    static constexpr int dipsPerLayer = 40;

    int layers = 1; // the recipe's; 1 until the recipe is made

    // The level's game time once this many dips are made; counting the dip under way, so that
    // a dip begun in time has its own seconds to end in.
    double seconds(int dips) const;
    int maxDips() const;

    // "110 s of game time (60 s and 10 s for each of its 5 dips)"
    std::string describeTime(int dips) const;
    // "160 dips (40 for each of its 4 layers)"
    std::string describeDips() const;
};
