#pragma once
// The rewarded video's four marks, kept here, below the game flow, so that the ad network's reward
// handler can turn a start mark into a pay mark without reaching up into the flow. The flow's
// classes name them as their own (GameManager::giveReward, UI_Manager::watchVideoFromSkipBttn...).
// Main thread only: the network's handler posts its event, and the frame's start does the marking
// (GoogleMobileAdsDemoScript::TakeNetworkEvents) before the per-frame steps read them.

class RewardFlags {
public:
    // Every run starts with no mark.
    struct RunState {
        bool isFromLevelComplete = false;
        bool giveReward = false;
        bool watchVideoFromSkipBttn = false;
        bool GiveReward_SkipWatchVideo = false;
        bool rewardedVideoClosed = false;

        bool operator==(const RunState&) const = default;
    };
    // The level-complete screen's watch-video button started the video / its reward is due.
    static bool& isFromLevelComplete;
    static bool& giveReward;
    // A skip button's watch-video started the video / the level is to be skipped.
    static bool& watchVideoFromSkipBttn;
    static bool& GiveReward_SkipWatchVideo;
    // The rewarded video on screen closed, watched or not.
    static bool& rewardedVideoClosed;
};
