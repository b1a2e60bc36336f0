#pragma once
// The advertising layer's process-wide state back to how a fresh run starts it: the rewarded
// video's marks, the ad flags, the feed's given address and the cross-promotion display's state.
// GameStatics resets every layer's; a layer's tests reset theirs.

class AdsStatics {
public:
    static void reset();
    // The cross-promotion display's state and lists, and the run's rate-us marks.
    static void resetCrossPromotion();
};
