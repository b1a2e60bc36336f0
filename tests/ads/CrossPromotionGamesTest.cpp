// The cross-promotion lists are views of one list of games: they cannot drift apart, and the game
// whose picture is still downloading shows in the package and colour lists only.

#include "ads/CP_AdsManager.h"
#include "base/RunState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using CP = CP_AdsManager;
using Strings = std::vector<std::string>;

// These sprites have no texture; the name is what tells them apart, and the views only pass the
// pointers on.
std::shared_ptr<engine::Sprite> pictureNamed(const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// The games and their views are static members of CP_AdsManager, so they outlive a test. The run
// state is made fresh on both sides of each test, so that neither games left by an earlier test
// nor the ones listed here show up elsewhere.
class CrossPromotionGames : public ::testing::Test {
protected:
    CrossPromotionGames() { engine::RunStateRegistry::makeAllFresh(); }
    ~CrossPromotionGames() override { engine::RunStateRegistry::makeAllFresh(); }

    // Each picture is dereferenced, which holds because a game still waiting for its picture is
    // absent from this view. If a null picture were listed, this would crash instead of giving a
    // shorter list.
    std::vector<std::string> pictureNames() const {
        std::vector<std::string> names;
        for (const auto& picture : CP::interstitalLinks)
            names.push_back(picture->name);
        return names;
    }

    const std::shared_ptr<engine::Sprite> a = pictureNamed("a"), b = pictureNamed("b"), c = pictureNamed("c");
};

TEST_F(CrossPromotionGames, AGameWaitingForItsPictureIsListedButHasNoPictureYet) {
    CP::interstitialGames = {{"com.maker.alpha", "#FF0000", a}};
    CP::interstitialGames.pushWaiting({"com.maker.bravo", "#00FF00", nullptr});

    EXPECT_EQ(CP::interstitialPackages, (Strings{"com.maker.alpha", "com.maker.bravo"}));
    EXPECT_EQ(CP::bgColorsList, (Strings{"#FF0000", "#00FF00"}));
    // The views now differ in length, so their last entries belong to different games: alpha for
    // the pictures, bravo for the packages.
    EXPECT_EQ(CP::interstitalLinks.size(), 1u);
    EXPECT_EQ(CP::interstitalLinks.back(), a);
    EXPECT_EQ(CP::interstitialPackages.back(), "com.maker.bravo");

    // Its picture arrives: all three lists are as long again.
    CP::interstitialGames.waiting()->picture = b;
    // The picture must be set before the wait ends: from here on the game counts as ready and its
    // picture is read through the picture view.
    CP::interstitialGames.stopWaiting();
    EXPECT_EQ(pictureNames(), (Strings{"a", "b"}));
    EXPECT_EQ(CP::interstitialPackages.size(), 2u);
    EXPECT_EQ(CP::interstitialGames.waiting(), nullptr);
}

TEST_F(CrossPromotionGames, AGameWhosePictureFailsGoesFromEveryList) {
    CP::interstitialGames = {{"com.maker.alpha", "#FF0000", a}};
    CP::interstitialGames.pushWaiting({"com.maker.bravo", "#00FF00", nullptr});
    CP::interstitialGames.takeBackWaiting();
    EXPECT_EQ(CP::interstitialPackages, (Strings{"com.maker.alpha"}));
    EXPECT_EQ(CP::bgColorsList, (Strings{"#FF0000"}));
    EXPECT_EQ(pictureNames(), (Strings{"a"}));
    // Nothing waits any more, so this second call has to leave alpha, the last game, where it is.
    CP::interstitialGames.takeBackWaiting();
    EXPECT_EQ(CP::interstitialPackages.size(), 1u) << "a ready game is not taken back";
}

TEST_F(CrossPromotionGames, RemovingAGameAtAPositionKeepsTheOthersAligned) {
    struct Case {
        int position;
        Strings packages, colours, pictures;
    };
    const Case cases[] = {
        {0, {"com.maker.bravo", "com.maker.charlie"}, {"#2", "#3"}, {"b", "c"}},
        {1, {"com.maker.alpha", "com.maker.charlie"}, {"#1", "#3"}, {"a", "c"}},
        {2, {"com.maker.alpha", "com.maker.bravo"}, {"#1", "#2"}, {"a", "b"}},
        {3, {"com.maker.alpha", "com.maker.bravo", "com.maker.charlie"}, {"#1", "#2", "#3"}, {"a", "b", "c"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.position);
        // The assignment replaces the whole list, so each case starts from the same three games
        // whatever the case before it removed.
        CP::interstitialGames = {{"com.maker.alpha", "#1", a}, {"com.maker.bravo", "#2", b}};
        CP::interstitialGames.push_back({"com.maker.charlie", "#3", c});
        // Position 3 is one past the last game: erase answers false and the three lists stay
        // whole. Positions 0 to 2 answer true and take one entry from each list.
        EXPECT_EQ(CP::interstitialGames.erase(static_cast<std::size_t>(k.position)), k.position < 3);
        EXPECT_EQ(CP::interstitialPackages, k.packages);
        EXPECT_EQ(CP::bgColorsList, k.colours);
        EXPECT_EQ(pictureNames(), k.pictures);
    }
}

TEST_F(CrossPromotionGames, AReadyGameListedWhileOneWaitsGoesBeforeIt) {
    CP::interstitialGames.pushWaiting({"com.maker.bravo", "#2", nullptr});
    // The waiting game stays last, so alpha goes in at position 0 and bravo moves to position 1,
    // which is the position erased below.
    CP::interstitialGames.push_back({"com.maker.alpha", "#1", a});
    EXPECT_EQ(CP::interstitialPackages, (Strings{"com.maker.alpha", "com.maker.bravo"}));
    EXPECT_EQ(pictureNames(), (Strings{"a"}));
    ASSERT_NE(CP::interstitialGames.waiting(), nullptr);
    EXPECT_EQ(CP::interstitialGames.waiting()->package, "com.maker.bravo");

    // Taking the waiting game off by its position ends its wait too.
    EXPECT_TRUE(CP::interstitialGames.erase(1));
    EXPECT_EQ(CP::interstitialGames.waiting(), nullptr);
    // With the earlier wait over, another game can start to wait, and it goes behind the ready
    // one.
    CP::interstitialGames.pushWaiting({"com.maker.charlie", "#3", nullptr});
    EXPECT_EQ(CP::interstitialPackages, (Strings{"com.maker.alpha", "com.maker.charlie"}));
}

TEST_F(CrossPromotionGames, TheBannerListsAreOneGameEach) {
    // A banner game holds the address of its picture as text, so it has no waiting state and
    // nothing is downloaded here.
    CP::bannerGames = {{"com.maker.alpha", "http://127.0.0.1:9/a.png"}};
    CP::bannerGames.push_back({"com.maker.bravo", "http://127.0.0.1:9/b.png"});
    EXPECT_EQ(CP::bannerPackages, (Strings{"com.maker.alpha", "com.maker.bravo"}));
    EXPECT_EQ(CP::bannerLinks, (Strings{"http://127.0.0.1:9/a.png", "http://127.0.0.1:9/b.png"}));
    // Taking off the first game moves bravo to the front of both views at once, so its package
    // still stands beside its own address.
    EXPECT_TRUE(CP::bannerGames.erase(0));
    EXPECT_EQ(CP::bannerPackages, (Strings{"com.maker.bravo"}));
    EXPECT_EQ(CP::bannerLinks, (Strings{"http://127.0.0.1:9/b.png"}));
    CP::bannerGames.clear();
    EXPECT_TRUE(CP::bannerPackages.empty());
    EXPECT_TRUE(CP::bannerLinks.empty());
}

} // namespace
