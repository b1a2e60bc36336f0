#pragma once
// The one way the game asks for a full-screen ad, at its two ad moments: a level completed, and
// Home pressed in game play. No counter and no cap: every moment asks.

class UtilityAds_Cp {
public:
    static void ShowAds_CP();
};
