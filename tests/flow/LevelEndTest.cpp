// A level ends once: by its win or by one skip. Whatever comes after the end (another skip, a
// late skip reward, a second win before the panel) neither pays nor raises the level again.

#include "FlowFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using flowtest::FlowFixture;

class LevelEnd;

struct EndCase {
    const char* name;
    std::function<void(LevelEnd&)> play; // run in a level entered with 400 diamonds at level 3
    int level;                           // stored after two seconds
    int diamonds;
    std::vector<std::string> events;
};

class LevelEnd : public FlowFixture, public testing::WithParamInterface<EndCase> {
public:
    // The last layer judged right; its panel comes later.
    void win() { manager().MarkLevelWon(); }
    void pressSkipByDiamonds() { press("Canvas/Skip/ByDiamonds"); }
    void pressSkipByVideo() { press("Canvas/Skip/ByVideo"); }
    void skipRewardArrives() {
        UI_Manager::GiveReward_SkipWatchVideo = true; // as the ad network's reward handler leaves it
        frames(1);
    }
    void panelShows() { manager().SetGameOver(); }
};

const EndCase endCases[] = {
    {"WonLevelTakesNoSkipByDiamonds",
     [](LevelEnd& f) {
         f.win();
         f.pressSkipByDiamonds();
     },
     3,
     400,
     {}},
    {"WonLevelTakesNoSkipByVideo",
     [](LevelEnd& f) {
         f.win();
         f.pressSkipByVideo();
     },
     3,
     400,
     {}},
    {"WonLevelIgnoresALateSkipReward",
     [](LevelEnd& f) {
         f.win();
         f.skipRewardArrives();
     },
     3,
     400,
     {}},
    {"WonLevelIsCountedOnceByItsPanel",
     [](LevelEnd& f) {
         f.win();
         f.panelShows();
     },
     4,
     400,
     {"Level Complete"}},
    {"SecondWinBeforeThePanelCountsNothingMore",
     [](LevelEnd& f) {
         f.win();
         f.panelShows();
         f.panelShows();
     },
     4,
     400,
     {"Level Complete"}},
    {"TwoSkipsByDiamondsPayOnce",
     [](LevelEnd& f) {
         f.pressSkipByDiamonds();
         f.pressSkipByDiamonds();
     },
     4,
     200,
     {}},
    {"SkipByDiamondsThenSkipReward",
     [](LevelEnd& f) {
         f.pressSkipByDiamonds();
         f.skipRewardArrives();
     },
     4,
     200,
     {}},
    {"SkipRewardThenSkipByDiamonds",
     [](LevelEnd& f) {
         f.skipRewardArrives();
         f.pressSkipByDiamonds();
     },
     4,
     400,
     {}},
    {"SkippedLevelWonInItsLastSecondIsNotCountedAgain",
     [](LevelEnd& f) {
         f.pressSkipByDiamonds();
         f.win();
         f.panelShows();
     },
     4,
     200,
     {"Level Complete"}},
};

TEST_P(LevelEnd, CountsTheLevelOnceAndPaysOnce) {
    const EndCase& c = GetParam();
    prefs->setInt("Diamonds", 400);
    prefs->setInt("Level", 3);
    loadGamePlay();
    c.play(*this);
    frames(120);
    EXPECT_EQ(stored("Level"), c.level);
    EXPECT_EQ(stored("Diamonds"), c.diamonds);
    EXPECT_EQ(analytics.names(), c.events);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelEnd, testing::ValuesIn(endCases),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

} // namespace
