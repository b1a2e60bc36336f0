/*
 * Binds the static reward marks to the fields of one run-state slot, so that a write through
 * either name is seen through the other.
 */
#include "ads/RewardFlags.h"

#include "base/RunState.h"

namespace {
// Stands above the references because statics of one source file are initialised in their order of
// definition.
engine::RunStateSlot<RewardFlags::RunState> rewardMarks("RewardFlags");
} // namespace

bool& RewardFlags::isFromLevelComplete = rewardMarks.value.isFromLevelComplete;
bool& RewardFlags::giveReward = rewardMarks.value.giveReward;
bool& RewardFlags::watchVideoFromSkipBttn = rewardMarks.value.watchVideoFromSkipBttn;
bool& RewardFlags::GiveReward_SkipWatchVideo = rewardMarks.value.GiveReward_SkipWatchVideo;
bool& RewardFlags::rewardedVideoClosed = rewardMarks.value.rewardedVideoClosed;
