#include "ads/RewardFlags.h"

bool RewardFlags::isFromLevelComplete = false;
bool RewardFlags::giveReward = false;
bool RewardFlags::watchVideoFromSkipBttn = false;
bool RewardFlags::GiveReward_SkipWatchVideo = false;
bool RewardFlags::rewardedVideoClosed = false;
