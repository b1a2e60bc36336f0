#pragma once
// The rewarded video's four marks, kept here, below the game flow, so that the ad network's reward
// handler can turn a start mark into a pay mark without reaching up into the flow. The flow's
// classes name them as their own (GameManager::giveReward, UI_Manager::watchVideoFromSkipBttn...).
// The handler writes them on the network's thread; the per-frame steps read them on the main one.

#include <atomic>

class RewardFlags {
public:
    // The level-complete screen's watch-video button started the video / its reward is due.
    static std::atomic<bool> isFromLevelComplete;
    static std::atomic<bool> giveReward;
    // A skip button's watch-video started the video / the level is to be skipped.
    static std::atomic<bool> watchVideoFromSkipBttn;
    static std::atomic<bool> GiveReward_SkipWatchVideo;
    // The rewarded video on screen closed, watched or not.
    static std::atomic<bool> rewardedVideoClosed;
};
