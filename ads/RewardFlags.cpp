/*
 * Gives the shared marks their storage; each starts false, so nothing is due at launch.
 */
#include "ads/RewardFlags.h"

std::atomic<bool> RewardFlags::isFromLevelComplete{false};
std::atomic<bool> RewardFlags::giveReward{false};
std::atomic<bool> RewardFlags::watchVideoFromSkipBttn{false};
std::atomic<bool> RewardFlags::GiveReward_SkipWatchVideo{false};
std::atomic<bool> RewardFlags::rewardedVideoClosed{false};
