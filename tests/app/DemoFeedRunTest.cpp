// The real binary reading the sample feed it serves itself (--demo-feed), headless, with a
// package on the pretend device (--installed): `settle` lets the chain run to its end, and the
// dump shows every download and the feed values stored. Without a feed option a headless run
// asks the network for nothing.

#include "support/LoopbackServer.h"
#include "support/RunTinct.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>
#include <sstream>

namespace {

nlohmann::json lastDump(const std::string& output) {
    std::istringstream in(output);
    nlohmann::json dump;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("dump ", 0) == 0) dump = nlohmann::json::parse(line.substr(5));
    return dump;
}

test::Run runScript(const test::ScratchFolder& scratch, const std::string& script,
                    const std::vector<std::string>& options) {
    const auto file = scratch.path() / "feed.tinct";
    test::writeFile(file, script);
    std::vector<std::string> args = {
        "--seed", "3", "--data-dir", (scratch.path() / "data").string(), "--script", file.string()};
    args.insert(args.end(), options.begin(), options.end());
    return test::runTinct(args);
}

TEST(DemoFeedRun, SettleLetsTheSampleFeedArriveWhole) {
    test::ScratchFolder scratch;
    const auto run = runScript(scratch, "settle\ndump\nexpect prefs.CPF == \"true\"\n",
                               {"--demo-feed", "--installed", "com.tinct.games.tilefold"});
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json dump = lastDump(run.output);
    ASSERT_TRUE(dump.is_object()) << run.output;

    std::smatch found;
    const std::string firstUrl = dump["downloads"][0]["url"];
    ASSERT_TRUE(std::regex_match(firstUrl, found, std::regex(R"((http://127\.0\.0\.1:\d+)/main\.plist)")))
        << firstUrl;
    const std::string feed = found[1];
    // The racing game is of another category and the tile game is installed: two interstitial
    // pictures, and the banner pictures the own banner loads, one ahead of the one on show. The
    // documents come one after the other; the pictures overlap, so their order is the network's.
    const std::vector<std::string> documents = {"/main.plist", "/banner.plist", "/interstitial.plist"};
    const std::multiset<std::string> pictures = {
        "/huehop-interstitial-portrait.png", "/glowknot-interstitial-portrait.png",
        "/huehop-banner-portrait.png", "/glowknot-banner-portrait.png"};
    const nlohmann::json& downloads = dump["downloads"];
    ASSERT_EQ(downloads.size(), documents.size() + pictures.size()) << downloads.dump();
    std::multiset<std::string> picturesGot;
    for (std::size_t k = 0; k < downloads.size(); ++k) {
        const std::string url = downloads[k]["url"];
        EXPECT_EQ(downloads[k]["outcome"], "ok") << url;
        ASSERT_EQ(url.rfind(feed, 0), 0u) << url;
        if (k < documents.size())
            EXPECT_EQ(url.substr(feed.size()), documents[k]);
        else
            picturesGot.insert(url.substr(feed.size()));
    }
    EXPECT_EQ(picturesGot, pictures);
    EXPECT_EQ(dump["cp"]["pictures"], 2);
    EXPECT_EQ(dump["cp"]["bannerPackages"].size(), 2u);
    EXPECT_EQ(dump["cp"]["BannerShowed"], true) << "the first banner shows as it arrives";
    const nlohmann::json& prefs = dump["prefs"];
    EXPECT_EQ(prefs["BannerLink"], feed + "/banner.plist");
    EXPECT_EQ(prefs["InterstitialLink"], feed + "/interstitial.plist");
    EXPECT_EQ(prefs["CPF"], "true");
    EXPECT_EQ(prefs["Repeat"], "false");
    EXPECT_EQ(prefs["BannerRefreshTime"], "30");
    EXPECT_EQ(prefs["NumberOfBannerGamesVar"], "4");
    EXPECT_EQ(prefs["NumberOfInterstitialGamesVar"], "4");
    EXPECT_EQ(prefs["ShowRateUS"], 0);
    // One frame for each download that finished, or fewer when two finished between frames.
    EXPECT_GE(dump["frame"], 1);
    EXPECT_LE(dump["frame"], downloads.size()) << "settle ran no frame beyond the downloads";
    EXPECT_NE(run.output.find("interstitial scan over with 2 own interstitials"), std::string::npos)
        << run.output;
}

TEST(DemoFeedRun, AHeadlessRunToldNoFeedAsksTheNetworkForNothing) {
    test::ScratchFolder scratch;
    const auto run = runScript(scratch, "settle\ndump\n", {});
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json dump = lastDump(run.output);
    EXPECT_EQ(dump["downloads"], nlohmann::json::array());
    EXPECT_EQ(dump["frame"], 0) << "nothing to wait for";
    EXPECT_NE(run.output.find("no address for the main feed document"), std::string::npos) << run.output;
}

// A server of the test's own (so the suite's name puts it among the tests that run threads).
TEST(SettleWithAFeedUrl, TheAddressIsReadAndItsFailureShowsInTheDump) {
    test::LoopbackServer server([](httplib::Server& s) {
        s.Get("/main.plist", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    });
    test::ScratchFolder scratch;
    const auto run = runScript(scratch, "settle\ndump\n", {"--feed-url", server.url("/main.plist")});
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json dump = lastDump(run.output);
    ASSERT_EQ(dump["downloads"].size(), 1u) << dump["downloads"].dump();
    EXPECT_EQ(dump["downloads"][0]["url"], server.url("/main.plist"));
    EXPECT_EQ(dump["downloads"][0]["outcome"], server.url("/main.plist") + ": the server answered 404");
    EXPECT_EQ(dump["frame"], 1) << "the frame in which the feed learns of it";
}

} // namespace
