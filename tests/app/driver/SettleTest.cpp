// The script's `settle` on a real session: it waits for the downloads (the sample feed served on
// loopback, read by the real feed component) and the simulated ad network in wall time, runs
// exactly one frame after each download so the routine waiting for it resumes, and lets no game
// time pass while it only waits. Something still pending at its limit is named in its failure.

#include "app/driver/Settle.h"
#include "ads/CP_AdsManager.h"
#include "ads/FetchAdsData.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/demo/DemoFeedServer.h"
#include "platform/headless/HeadlessAndroidBridge.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/DownloadLog.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/FeedServer.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

namespace {

using namespace std::chrono_literals;

platform::SimulatedAdSettings quickNetwork() {
    platform::SimulatedAdSettings s;
    s.latency = 20ms;
    return s;
}

class SettleTest : public ::testing::Test {
protected:
    SettleTest() { engine.setAssets(&assets); }

    // The first scene with the feed, reading the main document at `address`.
    void startFeed(const std::string& address) {
        FetchAdsData::addressGivenByProgram = address;
        ASSERT_EQ(engine.addScene("First", R"({"objects": [{"name": "Feed", "components": [
                                                 {"type": "FetchAdsData", "GameCategoriesList": "puzzle"}]}]})"),
                  "");
        ASSERT_EQ(engine.loadSceneNow("First"), "");
    }

    platform::CurlHttpClient client{platform::HttpLimits{.home = platform::Network::Loopback}};
    platform::DownloadLog downloads{client};
    platform::HeadlessAndroidBridge android;
    platform::SimulatedAdNetwork ads{quickNetwork()};
    engine::MemoryAssetSource assets;
    test::HeadlessGame game{platform::SqlitePreferenceStore::openInMemory(), {&ads, &downloads, &android}};
    engine::Engine& engine = game.engine;
    Session& session = game.session;
};

TEST_F(SettleTest, RunsOneFrameAfterEachDownloadAndNoMore) {
    std::string error;
    const auto demo = platform::DemoFeedServer::start(
        std::filesystem::path(TINCT_SOURCE_DIR) / "assets" / "feed", error, TINCT_DEMO_FEED_MODULE);
    ASSERT_TRUE(demo) << error;
    startFeed(demo->mainDocument());

    EXPECT_EQ(Settle::run(session), "");
    const auto entries = downloads.entries();
    ASSERT_EQ(entries.size(), 6u) << "three documents and the pictures of the three puzzles";
    for (const auto& e : entries)
        EXPECT_EQ(e.outcome, "ok") << e.url;
    EXPECT_EQ(engine.frame(), entries.size()) << "a frame for each download, so game time never depends on "
                                                 "how fast the machine or the network is";
    EXPECT_EQ(CP_AdsManager::interstitalLinks.size(), 3u) << "the chain ran to its end";
    EXPECT_EQ(engine.findAll<FetchAdsData>().front()->runningRoutines(), 0u);

    // Already quiet: nothing to wait for, no frame.
    EXPECT_EQ(Settle::run(session), "");
    EXPECT_EQ(engine.frame(), entries.size());
}

TEST_F(SettleTest, AtItsLimitItNamesWhatIsStillPendingWithoutRunningFrames) {
    test::FeedServer server;
    server.putDocument("/main.plist", {{"BannerLinks", server.url("/banner.plist")}});
    server.hold("/main.plist");
    startFeed(server.url("/main.plist"));

    EXPECT_EQ(Settle::run(session, 100ms),
              "still pending after 0.1 s of wall time: " + server.url("/main.plist"));
    EXPECT_EQ(engine.frame(), 0u) << "waiting is no game time";

    server.release("/main.plist");
    EXPECT_EQ(Settle::run(session), "");
    EXPECT_EQ(downloads.entries().size(), 3u) << "main, banner (missing) and interstitial (no address)";
    EXPECT_EQ(engine.frame(), 3u);
}

std::atomic<int> loads{0};

TEST_F(SettleTest, WaitsForTheAdNetworkToGoQuiet) {
    loads = 0;
    platform::AdEvents events;
    events.loaded = [] { ++loads; };
    auto interstitial = ads.createInterstitial("unit", events);
    interstitial->load({});
    ASSERT_GT(ads.pending(), 0);
    EXPECT_EQ(Settle::run(session), "");
    EXPECT_EQ(ads.pending(), 0);
    EXPECT_EQ(loads.load(), 1);
    EXPECT_GE(engine.frame(), 1u) << "the frame after the event, in which the game acts on it";
}

} // namespace
