#pragma once
// What the watch-video buttons ask of the ad-network wrapper: is a rewarded video loaded now, and
// show it. Kept apart so that both buttons ask the same way, and so that a game without the
// wrapper reads as "no video loaded".

class RewardedVideo {
public:
    static bool IsVideoLoaded();
    static void ShowRewardBasedVideo();
};
