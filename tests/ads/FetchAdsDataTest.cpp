// The cross-promotion feed against a real HTTP server on loopback, with the real HTTP client,
// the real in-memory store and the pretend device's packages: the three documents one after the
// other, the games kept (own category, not installed), their pictures one at a time, the lists
// and counts the display reads, the values stored, and the hand-overs to the display. Then every
// way a document can fail or leave something out, as one table.

#include "base/RunState.h"
#include "support/FeedServer.h"
#include "support/LogCapture.h"
#include "support/PictureBytes.h"
#include "support/PictureFitsAsked.h"

#include "ads/CP_AdsManager.h"
#include "ads/FetchAdsData.h"
#include "ads/InterstitialPictures.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "platform/Services.h"
#include "platform/headless/HeadlessAndroidBridge.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using test::eraseEntry;
using test::PlistEntries;
using test::setEntry;
using Strings = std::vector<std::string>;

// One game as both the banner and the interstitial document describe it. Its index in the list
// below is the number its keys carry.
struct SampleGame {
    std::string package, category, colour;
};
// Game 2 is of another category; the rest are puzzles, like this game.
const std::vector<SampleGame> sampleGames = {{"com.tinct.games.alpha", "puzzle", "#112233"},
                                             {"com.tinct.games.bravo", "puzzle", "445566"},
                                             {"com.tinct.games.charlie", "racing", "0x778899"},
                                             {"com.tinct.games.delta", "puzzle", "#AABBCCDD"}};
// These copy from the list above while the program starts. Objects in one source file are
// initialised from top to bottom, so the list has to stay above them, and the tables further down
// that use these names have to stay below.
const std::string alpha = sampleGames[0].package, bravo = sampleGames[1].package,
                  delta = sampleGames[3].package;

// Interstitial pictures: portrait 3 x 5, landscape 5 x 3, so the size tells which was fetched.
std::string picture(int w, int h) {
    // Every pixel has the same colour and PNG loses nothing, so a test can compare any one pixel
    // exactly after decoding.
    return test::pictureBytes(
        test::PictureFile::Png, w, h,
        std::vector<engine::Rgba8>(static_cast<std::size_t>(w * h), {200, 40, 90, 255}));
}
std::string portraitPath(int n) {
    return "/int/" + std::to_string(n) + "-port.png";
}
std::string landscapePath(int n) {
    return "/int/" + std::to_string(n) + "-land.png";
}

// The three documents, as a test may change them before they are served.
struct FeedDocuments {
    // Ordered lists of key and value, not maps: a row can put the same key in twice, which is one
    // of the ways to make a document unreadable.
    PlistEntries main, banner, interstitial;

    // Needs a server that already knows its address, as the addresses are written into the
    // documents here. Game 2, for example, gets Game2, Category2 and its pictures under the same
    // number in both documents. Each picture is named once for portrait and once for landscape, so
    // the key the feed picks shows in the path requested.
    explicit FeedDocuments(const test::FeedServer& server) {
        main = {{"BannerLinks", server.url("/banner.plist")},
                {"InterstitialLinks", server.url("/interstitial.plist")}};
        const std::string count = std::to_string(sampleGames.size());
        // Four, for the games 0 to 3. The count includes the racing game, so it is larger than the
        // number of games that can be kept.
        banner = {{"NumberOfGames", count}, {"BannerRefreshTime", "30"}};
        interstitial = {{"IntCrossPromoFirst", "true"}, {"Repeat", "true"}, {"NumberOfGames", count}};
        for (std::size_t k = 0; k < sampleGames.size(); ++k) {
            const std::string n = std::to_string(k);
            const SampleGame& g = sampleGames[k];
            banner.insert(banner.end(), {{"Game" + n, g.package},
                                         {"Category" + n, g.category},
                                         {"PortBannerImage" + n, server.url("/ban/" + n + "-port.png")},
                                         {"landBannerImage" + n, server.url("/ban/" + n + "-land.png")}});
            interstitial.insert(interstitial.end(),
                                {{"Game" + n, g.package},
                                 {"Category" + n, g.category},
                                 {"BgColor" + n, g.colour},
                                 {"PortIntImage" + n, server.url(portraitPath(static_cast<int>(k)))},
                                 {"landIntImage" + n, server.url(landscapePath(static_cast<int>(k)))}});
        }
    }
    // Puts up the documents as they stand at the call, so changes have to be made before it. The
    // fixture serves the interstitial pictures; the banner pictures are not put on the server at
    // all, only requested from it.
    void serve(test::FeedServer& server) const {
        server.putDocument("/main.plist", main);
        server.putDocument("/banner.plist", banner);
        server.putDocument("/interstitial.plist", interstitial);
    }
};

class FetchAdsDataTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the services can be pointed at them. The two
    // classes are registered because the scene names its components by text, and the run state is
    // made fresh so that no list or count of an earlier test is left.
    FetchAdsDataTest() {
        engine::classes().add<CP_AdsManager>("CP_AdsManager");
        engine::classes().add<FetchAdsData>("FetchAdsData");
        engine::RunStateRegistry::makeAllFresh();
        auto& s = platform::services();
        // Emptied first, so that a service set by an earlier test is not carried over; only the
        // three set below are there.
        s = platform::Services{};
        s.prefs = prefs.get();
        s.http = &client;
        s.android = &bridge;
        engine.setAssets(&assets);
        // Both shapes are served for every game, the racing one included. A wrong choice of game
        // or orientation then shows up as an extra or different request, not as a failed download.
        for (int n = 0; n < static_cast<int>(sampleGames.size()); ++n) {
            server.putPicture(portraitPath(n), picture(3, 5));
            server.putPicture(landscapePath(n), picture(5, 3));
        }
    }
    // The services hold plain pointers to this fixture's members. This body runs before the
    // members are destroyed, so the pointers are gone by the time the objects are.
    ~FetchAdsDataTest() override {
        platform::services() = platform::Services{};
        engine::RunStateRegistry::makeAllFresh();
    }

    // The first scene: the display, then the feed with the scene's settings (more may be added).
    void start(const std::string& moreSettings = "") {
        // The extra settings are pasted in straight after the address, so they must begin with a
        // comma, as in , "Category": "Kind". The display stands before the feed in the scene
        // because the feed hands its lists over to it.
        const std::string scene = R"({"objects": [
            {"name": "Display", "components": [{"type": "CP_AdsManager"}]},
            {"name": "Feed", "components": [{"type": "FetchAdsData", "GameCategoriesList": "puzzle",
                                             "mainPlistUrl": ")" +
                                  server.url("/main.plist") + "\"" + moreSettings + "}]}]}";
        // Both calls answer with an error text that is empty on success. A failed ASSERT leaves
        // only this helper, not the test that called it.
        ASSERT_EQ(engine.addScene("First", scene), "");
        ASSERT_EQ(engine.loadSceneNow("First"), "");
    }
    // Null when there is no feed. A feed survives a scene load, so after a second load there are
    // two, and the last one found is the one the tests follow.
    FetchAdsData* feed() const {
        auto found = engine.findAll<FetchAdsData>();
        return found.empty() ? nullptr : found.back();
    }
    // Frames until the feed's chain has ended, as the game loop runs them. The bound, in wall time
    // (a budget's worth of pictures takes seconds to decode under a sanitizer), only keeps a broken
    // chain from hanging the suite.
    void runFeed() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            // Looked up again in every round, because a step may change which objects exist. The
            // chain is over when the feed has no routine left, and that can already be so before
            // the first step when there was nothing to fetch.
            const FetchAdsData* f = feed();
            if (!f || f->runningRoutines() == 0) return;
            engine.step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        FAIL() << "the feed never finished";
    }
    // Counts lines, not occurrences: a line that holds the part twice counts once.
    int logged(const std::string& part) const {
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        }));
    }
    // Exactly one line, so a hand-over made twice fails the check just as one never made does.
    bool bannersHandedOver() const { return logged("banner step over") == 1; }
    // What the feed asked for: the banner pictures ("/ban/...") are the own banner's, which the
    // display loads one at a time once the feed has handed the list over.
    Strings requested() const {
        // The display's banner downloads overlap the feed's own, so their place among the requests
        // depends on timing. With them taken out, what is left is the feed's chain in a fixed
        // order that can be compared whole.
        Strings feed;
        for (const std::string& path : server.requests())
            if (!isBannerPicture(path)) feed.push_back(path);
        return feed;
    }
    Strings bannerPicturesRequested() const {
        Strings pictures;
        for (const std::string& path : server.requests())
            if (isBannerPicture(path)) pictures.push_back(path);
        return pictures;
    }
    static bool isBannerPicture(const std::string& path) { return path.rfind("/ban/", 0) == 0; }

    // Whatever happened, the lists stay aligned and the counts equal to them.
    void expectListsAligned() const {
        // Holds only when no game is waiting for its picture, since a waiting game is in the
        // package and colour lists but not among the pictures. Call it once the feed has finished.
        EXPECT_EQ(CP_AdsManager::interstitialPackages.size(), CP_AdsManager::interstitalLinks.size());
        EXPECT_EQ(CP_AdsManager::bgColorsList.size(), CP_AdsManager::interstitalLinks.size());
        EXPECT_EQ(CP_AdsManager::totalInterstitialLinks,
                  static_cast<int>(CP_AdsManager::interstitalLinks.size()));
        EXPECT_EQ(CP_AdsManager::bannerPackages.size(), CP_AdsManager::bannerLinks.size());
        EXPECT_EQ(CP_AdsManager::totalBannerLinks, static_cast<int>(CP_AdsManager::bannerLinks.size()));
    }

    // The order of these members matters. The log comes first, so it is there while the others are
    // built and destroyed. The documents take their addresses from the server, and the engine
    // takes the application's pointer, so each stands below what it uses. The engine is last and
    // is therefore destroyed first.
    test::LogCapture log;
    test::FeedServer server;
    FeedDocuments docs{server};
    platform::CurlHttpClient client{platform::HttpLimits{.home = platform::Network::Loopback}};
    platform::HeadlessAndroidBridge bridge;
    std::unique_ptr<platform::SqlitePreferenceStore> prefs = platform::SqlitePreferenceStore::openInMemory();
    platform::HeadlessApplication app;
    engine::MemoryAssetSource assets;
    engine::Engine engine{engine::Ports{.app = &app}};
};

// One way of holding the device, and whether the feed should then read the portrait keys or the
// landscape ones.
struct Turned {
    const char* name;
    engine::Orientation orientation;
    bool portraitKeys;
};
// GoogleTest finds this by its name and signature and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Turned& t, std::ostream* os) {
    *os << t.name;
}

class FetchAdsDataTurned : public FetchAdsDataTest, public ::testing::WithParamInterface<Turned> {};

TEST_P(FetchAdsDataTurned, KeepsOwnCategoryGamesNotInstalledAndHandsThemToTheDisplay) {
    const Turned& t = GetParam();
    app.setOrientation(t.orientation);
    // With bravo installed and charlie a racing game, alpha and delta remain, which are the games
    // 0 and 3.
    bridge.install(bravo);
    bridge.failQueriesFor(delta, "java.lang.SecurityException: denied"); // counts as not installed
    docs.serve(server);
    start();
    runFeed();

    // Picks one of the two path functions, so the expected requests below are written once for
    // both orientations.
    const auto pic = t.portraitKeys ? portraitPath : landscapePath;
    EXPECT_EQ(requested(), (Strings{"/main.plist", "/banner.plist", "/interstitial.plist", pic(0), pic(3)}))
        << "one document, then one picture, at a time; no picture for a skipped game, none for banners";

    EXPECT_EQ(CP_AdsManager::bannerPackages, (Strings{alpha, delta}));
    const std::string side = t.portraitKeys ? "-port.png" : "-land.png";
    // Only the first banner request is certain. The display goes on loading banners by itself, and
    // how many it has asked for when the feed ends depends on timing.
    ASSERT_FALSE(bannerPicturesRequested().empty());
    EXPECT_EQ(bannerPicturesRequested().front(), "/ban/0" + side) << "the display took the banners over";
    EXPECT_EQ(CP_AdsManager::bannerLinks,
              (Strings{server.url("/ban/0" + side), server.url("/ban/3" + side)}));
    EXPECT_EQ(CP_AdsManager::interstitialPackages, (Strings{alpha, delta}));
    EXPECT_EQ(CP_AdsManager::bgColorsList, (Strings{"#112233", "#AABBCCDD"}));
    ASSERT_EQ(CP_AdsManager::interstitalLinks.size(), 2u);
    for (const auto& sprite : CP_AdsManager::interstitalLinks) {
        ASSERT_TRUE(sprite && sprite->texture);
        // The shape proves which key was read: 3 x 5 comes from the portrait address and 5 x 3
        // from the landscape one.
        const float w = t.portraitKeys ? 3 : 5, h = t.portraitKeys ? 5 : 3;
        EXPECT_EQ(sprite->texture->width(), static_cast<int>(w));
        EXPECT_EQ(sprite->texture->height(), static_cast<int>(h));
        EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, w, h})) << "the whole picture";
        EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
        EXPECT_EQ(sprite->texture->getPixel(1, 1), (engine::Rgba8{200, 40, 90, 255}));
    }
    EXPECT_EQ(CP_AdsManager::totalBannerLinks, 2);
    EXPECT_EQ(CP_AdsManager::totalInterstitialLinks, 2);
    expectListsAligned();

    EXPECT_EQ(prefs->getString("BannerLink"), server.url("/banner.plist"));
    EXPECT_EQ(prefs->getString("InterstitialLink"), server.url("/interstitial.plist"));
    EXPECT_EQ(prefs->getString("CPF"), "true");
    EXPECT_EQ(prefs->getString("Repeat"), "true");
    EXPECT_EQ(prefs->getString("BannerRefreshTime"), "30");
    // The stored number is the count the document states, four, not the two games that were kept.
    EXPECT_EQ(prefs->getString("NumberOfBannerGamesVar"), "4");
    EXPECT_EQ(prefs->getString("NumberOfInterstitialGamesVar"), "4");
    EXPECT_TRUE(prefs->hasKey("ShowRateUS"));
    EXPECT_EQ(prefs->getInt("ShowRateUS"), 0) << "the first creation after installation";

    // The banner hand-over comes once the banner step is over, before any picture; the
    // interstitial one exactly once, when the first picture is in.
    EXPECT_TRUE(bannersHandedOver());
    EXPECT_EQ(logged("the first picture is in"), 1);
    // The index of the first line holding the part, or the number of lines when none does. A line
    // that is not there would thus count as coming last, so the hand-overs are counted above
    // before their order is compared.
    const auto at = [&](const std::string& part) {
        return std::find_if(log.lines.begin(), log.lines.end(),
                            [&](const std::string& l) { return l.find(part) != std::string::npos; }) -
               log.lines.begin();
    };
    EXPECT_LT(at("banner step over"), at("the first picture is in"));
    EXPECT_LT(at("the first picture is in"), at("1 interstitial pictures"));
    EXPECT_LT(at("1 interstitial pictures"), at("2 interstitial pictures"));
    EXPECT_EQ(logged("this game's category is puzzle"), 1);
}

// Only upright portrait reads the portrait keys; a device held upside down gets the landscape
// ones, just as the two sideways positions do.
INSTANTIATE_TEST_SUITE_P(
    Orientations, FetchAdsDataTurned,
    ::testing::Values(Turned{"UprightPortrait", engine::Orientation::Portrait, true},
                      Turned{"UpsideDown", engine::Orientation::PortraitUpsideDown, false},
                      Turned{"LandscapeLeft", engine::Orientation::LandscapeLeft, false},
                      Turned{"LandscapeRight", engine::Orientation::LandscapeRight, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One way the documents can fail or fall short, and what the chain leaves behind.
struct Shortfall {
    const char* name;
    // Runs before the documents are served and before the scene starts. It may edit the documents,
    // give the server an answer of its own for a path, store values as an earlier run would have,
    // or set up installed packages.
    std::function<void(FeedDocuments&, test::FeedServer&, platform::PreferenceStore&,
                       platform::HeadlessAndroidBridge&)>
        change;
    Strings requested; // paths, in order; "*" stands for the three interstitial pictures (0, 1, 3)
    Strings banners, interstitials;
    // False when the chain ends in the main document or in the banner step. It can be true with no
    // banners at all, since an empty list is handed over too.
    bool bannersHandedOver;
    // The stored values to check once the feed is over. A key that a row does not list is not
    // checked.
    std::vector<std::pair<std::string, std::optional<std::string>>> prefs = {}; // nullopt: absent
    // Passed to the fixture's start(), so it has to begin with a comma.
    std::string sceneSettings = {};
};

void PrintTo(const Shortfall& s, std::ostream* os) {
    *os << s.name;
}

// The three puzzle games when none is installed; the racing game, number 2, is missing from every
// result.
const Strings everyone = {alpha, bravo, delta};
const Strings wholeChain = {"/main.plist", "/banner.plist", "/interstitial.plist", "*"};
const Strings untilInterstitial = {"/main.plist", "/banner.plist", "/interstitial.plist"};
const Strings mainOnly = {"/main.plist"};
const Strings untilBanner = {"/main.plist", "/banner.plist"};

// The addresses an earlier run stored, serving this run's banner and interstitial documents.
void keepEarlierDocuments(const FeedDocuments& d, test::FeedServer& s, platform::PreferenceStore& p) {
    // The paths differ from the ones this run's main document names, so the list of requests shows
    // which address the feed used. The contents are the same, so the games kept do not depend on
    // it.
    p.setString("BannerLink", s.url("/earlier-banner.plist"));
    p.setString("InterstitialLink", s.url("/earlier-interstitial.plist"));
    s.putDocument("/earlier-banner.plist", d.banner);
    s.putDocument("/earlier-interstitial.plist", d.interstitial);
}

// The table is built at the first call, which comes from the instantiation at the end of the file,
// and every row then refers to this one copy. A row's columns are the name, the change, the paths
// requested, the banners, the interstitials, the banner hand-over, the stored values and the extra
// scene settings.
const std::vector<Shortfall>& shortfalls() {
    using D = FeedDocuments;
    using S = test::FeedServer;
    using P = platform::PreferenceStore;
    using B = platform::HeadlessAndroidBridge;
    static const std::vector<Shortfall> table = {
        {"NothingWrong", [](D&, S&, P&, B&) {}, wholeChain, everyone, everyone, true},
        {"MainDocumentUnreadable",
         [](D&, S& s, P&, B&) {
             // Two keys and one value cannot be paired, so the whole document is refused. Not even
             // BannerLinks, which does have a value, is stored, and the chain ends there.
             s.put("/main.plist",
                   {200, "<dict><key>BannerLinks</key><key>InterstitialLinks</key><string>x</string>"
                         "</dict>"});
         },
         mainOnly,
         {},
         {},
         false,
         {{"BannerLink", std::nullopt}, {"InterstitialLink", std::nullopt}}},
        {"MainDocumentMissing",
         [](D&, S& s, P&, B&) { s.put("/main.plist", {404}); },
         mainOnly,
         {},
         {},
         false,
         {{"BannerLink", std::nullopt}}},
        {"MainDocumentRedirectedToAFile",
         [](D&, S& s, P&, B&) {
             // The redirect leads to a local file; the chain ends with the main document, as it
             // does when that document is not there.
             s.put("/main.plist", {302, "", "", "file:///etc/passwd"});
         },
         mainOnly,
         {},
         {},
         false},
        {"MainDocumentRedirectedToAnotherScheme",
         [](D&, S& s, P&, B&) {
             // The target is again on loopback, so what sets it apart from an ordinary redirect is
             // the scheme.
             s.put("/main.plist", {302, "", "", "ftp://127.0.0.1/main.plist"});
         },
         mainOnly,
         {},
         {},
         false},
        {"MainLacksBannerLinksSoTheEarlierAddressServes",
         [](D& d, S& s, P& p, B&) {
             // Only the banner address falls back to the stored one; the interstitial address
             // still comes from this run's main document. The requests therefore mix an earlier
             // path with a current one.
             eraseEntry(d.main, "BannerLinks");
             p.setString("BannerLink", s.url("/earlier-banner.plist"));
             s.putDocument("/earlier-banner.plist", d.banner);
         },
         {"/main.plist", "/earlier-banner.plist", "/interstitial.plist", "*"},
         everyone,
         everyone,
         true},
        {"MainLacksBannerLinksAndNoneWasEverStored",
         [](D& d, S&, P&, B&) { eraseEntry(d.main, "BannerLinks"); },
         {"/main.plist", "/interstitial.plist", "*"},
         {},
         everyone,
         true,
         {{"BannerLink", std::nullopt}}},
        {"BannerDownloadFailsTheInterstitialsStillCome",
         [](D&, S& s, P& p, B&) {
             // A banner document that cannot be downloaded ends only the banner step, while one
             // that arrives but cannot be read ends the whole chain, as rows below show. The count
             // stored earlier, 7, must remain because no new one was read.
             s.put("/banner.plist", {500});
             p.setString("NumberOfBannerGamesVar", "7");
         },
         wholeChain,
         {},
         everyone,
         true,
         {{"NumberOfBannerGamesVar", "7"}, {"CPF", "true"}}},
        {"BannerCountNotAnInteger",
         [](D& d, S&, P&, B&) { setEntry(d.banner, "NumberOfGames", "4x"); },
         untilBanner,
         {},
         {},
         false,
         {{"NumberOfBannerGamesVar", "4x"}, {"BannerRefreshTime", "30"}}},
        {"BannerCountBeyond32Bits",
         [](D& d, S&, P&, B&) { setEntry(d.banner, "NumberOfGames", "2147483648"); },
         untilBanner,
         {},
         {},
         false},
        {"BannerCountNeverStored",
         [](D& d, S&, P&, B&) { eraseEntry(d.banner, "NumberOfGames"); },
         untilBanner,
         {},
         {},
         false,
         {{"NumberOfBannerGamesVar", std::nullopt}}},
        {"BannerDocumentUnreadable",
         [](D& d, S&, P&, B&) {
             // The document now has Game0 twice, which the scan refuses, so nothing from it is
             // stored. The chain stops before the interstitial document is asked for.
             d.banner.insert(d.banner.begin(), {"Game0", "com.tinct.games.twice"});
         },
         untilBanner,
         {},
         {},
         false,
         {{"NumberOfBannerGamesVar", std::nullopt}}},
        {"GapsSkipABannerButEndTheInterstitialScan",
         [](D& d, S&, P&, B&) {
             // With game 1 gone and the count at 5, the banner loop passes over the gap and keeps
             // 0, 3 and 4, while the interstitial scan stops at the gap with game 0 alone.
             // Category1 is left in on purpose of the case: a category missing below the
             // interstitial count would end that step before any game is examined.
             for (PlistEntries* doc : {&d.banner, &d.interstitial}) {
                 eraseEntry(*doc, "Game1");
                 setEntry(*doc, "NumberOfGames", "5");
                 setEntry(*doc, "Game4", "com.tinct.games.echo");
                 setEntry(*doc, "Category4", "puzzle");
             }
             // A banner game that is accepted needs a picture address, or the chain would end as
             // in the row for a banner without its picture.
             setEntry(d.banner, "PortBannerImage4", "http://127.0.0.1:1/echo.png");
         },
         {"/main.plist", "/banner.plist", "/interstitial.plist", portraitPath(0)},
         {alpha, delta, "com.tinct.games.echo"},
         {alpha},
         true},
        {"ACountOfZeroStillExaminesGameZero",
         [](D& d, S&, P&, B&) {
             // The two steps treat zero differently: the banner loop takes no game, while the
             // interstitial scan still looks at game 0 and keeps it.
             setEntry(d.banner, "NumberOfGames", "0");
             setEntry(d.interstitial, "NumberOfGames", "0");
         },
         {"/main.plist", "/banner.plist", "/interstitial.plist", portraitPath(0)},
         {},
         {alpha},
         true,
         {{"NumberOfInterstitialGamesVar", "0"}}},
        {"InterstitialCountMissing",
         [](D& d, S&, P&, B&) { eraseEntry(d.interstitial, "NumberOfGames"); },
         untilInterstitial,
         everyone,
         {},
         true,
         {{"CPF", "true"}, {"Repeat", "true"}, {"NumberOfInterstitialGamesVar", std::nullopt}}},
        {"InterstitialCountNotAnInteger",
         [](D& d, S&, P&, B&) { setEntry(d.interstitial, "NumberOfGames", "four"); },
         untilInterstitial,
         everyone,
         {},
         true,
         {{"CPF", "true"}, {"NumberOfInterstitialGamesVar", std::nullopt}}},
        {"ACategoryBelowTheInterstitialCountMissing",
         [](D& d, S&, P&, B&) { eraseEntry(d.interstitial, "Category2"); },
         untilInterstitial,
         everyone,
         {},
         true,
         {{"CPF", "true"}, {"NumberOfInterstitialGamesVar", std::nullopt}}},
        {"NoCrossPromotionFirstKeepsTheEarlierValue",
         [](D& d, S&, P& p, B&) {
             // With no such entry in the document, the stored CPF stays "false". Repeat is in the
             // document, so its new value is stored in the same step.
             eraseEntry(d.interstitial, "IntCrossPromoFirst");
             setEntry(d.interstitial, "Repeat", "false");
             p.setString("CPF", "false");
         },
         wholeChain,
         everyone,
         everyone,
         true,
         {{"CPF", "false"}, {"Repeat", "false"}}},
        {"EveryGameInstalledOrOfAnotherCategory",
         [](D&, S&, P&, B& b) {
             // Charlie needs no installing, because its category already rules it out. The counts
             // are still stored, as they come from the document and not from the games kept.
             for (const std::string& package : everyone)
                 b.install(package);
         },
         untilInterstitial,
         {},
         {},
         true,
         {{"NumberOfBannerGamesVar", "4"}, {"NumberOfInterstitialGamesVar", "4"}}},
        {"AnAcceptedBannerGameWithoutItsPicture",
         [](D& d, S&, P&, B&) { eraseEntry(d.banner, "PortBannerImage1"); },
         untilBanner,
         {alpha},
         {},
         false},
        {"InterstitialGamesWithoutColourOrPictureAreSkipped",
         [](D& d, S&, P&, B&) {
             // Games 1 and 3 each lack something different and are skipped before a download is
             // tried, so only picture 0 is requested. A banner game without its picture ends the
             // chain instead.
             eraseEntry(d.interstitial, "BgColor1");
             eraseEntry(d.interstitial, "PortIntImage3");
         },
         {"/main.plist", "/banner.plist", "/interstitial.plist", portraitPath(0)},
         everyone,
         {alpha},
         true},
        {"InterstitialDocumentMissing",
         [](D&, S& s, P&, B&) { s.put("/interstitial.plist", {404}); },
         untilInterstitial,
         everyone,
         {},
         true,
         {{"CPF", std::nullopt}}},
        {"InterstitialDocumentUnreadable",
         [](D&, S& s, P&, B&) {
             // One key without a value makes the document unreadable. CPF is the name of the
             // stored value, not of a feed entry, and it must not turn up in the store.
             s.put("/interstitial.plist", {200, "<key>CPF</key></dict>"});
         },
         untilInterstitial,
         everyone,
         {},
         true,
         {{"CPF", std::nullopt}}},
        {"TheSceneRenamesTheCategoryKeys",
         [](D& d, S&, P&, B&) {
             // Category is eight letters long, so substr(8) leaves the number: Category0 becomes
             // Kind0. Renamed in both documents, the keys are found only through the scene's
             // setting below.
             for (PlistEntries* doc : {&d.banner, &d.interstitial})
                 for (auto& [key, value] : *doc)
                     if (key.starts_with("Category")) key = "Kind" + key.substr(8);
         },
         wholeChain,
         everyone,
         everyone,
         true,
         {},
         R"(, "Category": "Kind")"},
        {"ACategoryDifferingOnlyInCase",
         [](D& d, S&, P&, B&) {
             // The category is compared letter for letter with the scene's "puzzle", so game 0
             // drops out of both lists and its picture is not requested.
             setEntry(d.banner, "Category0", "Puzzle");
             setEntry(d.interstitial, "Category0", "Puzzle");
         },
         {"/main.plist", "/banner.plist", "/interstitial.plist", portraitPath(1), portraitPath(3)},
         {bravo, delta},
         {bravo, delta},
         true},
        // An empty or a binary main document holds no entries: nothing is stored from it, and the
        // chain goes on with the addresses an earlier run stored.
        {"MainDocumentEmptySoTheEarlierAddressesServe",
         [](D& d, S& s, P& p, B&) {
             // An empty text scans to an empty dictionary, not to a failure, which is why the
             // chain goes on here but ends for an unreadable document.
             s.put("/main.plist", {200, ""});
             keepEarlierDocuments(d, s, p);
         },
         {"/main.plist", "/earlier-banner.plist", "/earlier-interstitial.plist", "*"},
         everyone,
         everyone,
         true},
        {"MainDocumentBinarySoTheEarlierAddressesServe",
         [](D& d, S& s, P& p, B&) {
             // The length of 5 is given because the text begins with a zero byte; without it the
             // string would be built empty and the extra bytes lost.
             s.put("/main.plist",
                   {200, picture(3, 5) + std::string("\0\xff\xfe<\x01", 5), "application/octet-stream"});
             keepEarlierDocuments(d, s, p);
         },
         {"/main.plist", "/earlier-banner.plist", "/earlier-interstitial.plist", "*"},
         everyone,
         everyone,
         true},
        // With no earlier addresses, both later documents have none: neither is asked for.
        {"MainDocumentEmptyAndNoneWasEverStored",
         [](D&, S& s, P&, B&) {
             // The banner list is still handed over, though empty: having no address for a
             // document skips its step, it does not end the chain.
             s.put("/main.plist", {200, ""});
         },
         mainOnly,
         {},
         {},
         true,
         {{"BannerLink", std::nullopt}, {"InterstitialLink", std::nullopt}}},
    };
    return table;
}

class FetchAdsDataShortfall : public FetchAdsDataTest, public ::testing::WithParamInterface<Shortfall> {};

TEST_P(FetchAdsDataShortfall, EndsTheChainWhereItShouldAndKeepsTheListsAligned) {
    const Shortfall& c = GetParam();
    // The row's change comes first, and the loop below then fills in only the paths the row left
    // alone. Served the other way round, the row's edits to the documents would come too late.
    c.change(docs, server, *prefs, bridge);
    // The documents as the row left them, unless it gave the server an answer of its own.
    for (const auto& [path, doc] :
         {std::pair{"/main.plist", &docs.main}, std::pair{"/banner.plist", &docs.banner},
          std::pair{"/interstitial.plist", &docs.interstitial}})
        if (!server.has(path)) server.putDocument(path, *doc);
    start(c.sceneSettings);
    runFeed();

    Strings expected;
    for (const std::string& path : c.requested)
        if (path == "*") {
            // Game 2 is of another category, so its picture is never part of a whole chain. The
            // paths are the portrait ones, as these rows leave the device's orientation unset.
            for (int n : {0, 1, 3})
                expected.push_back(portraitPath(n));
        } else {
            expected.push_back(path);
        }
    EXPECT_EQ(requested(), expected);
    EXPECT_EQ(CP_AdsManager::bannerPackages, c.banners);
    EXPECT_EQ(CP_AdsManager::interstitialPackages, c.interstitials);
    expectListsAligned();
    EXPECT_EQ(bannersHandedOver(), c.bannersHandedOver);
    // The interstitial hand-over comes once however many pictures arrive, and not at all when none
    // is kept.
    EXPECT_EQ(logged("the first picture is in"), c.interstitials.empty() ? 0 : 1);
    for (const auto& [key, value] : c.prefs) {
        // Presence is checked apart from the value, so a key stored with an empty text is not
        // taken for an absent one.
        EXPECT_EQ(prefs->hasKey(key), value.has_value()) << key;
        if (value) {
            EXPECT_EQ(prefs->getString(key), *value) << key;
        }
    }
}

// A picture that cannot be had takes its game off the lists again; the scan goes on, and the
// display is asked once, for the first picture that did arrive.
TEST_F(FetchAdsDataTest, AGameWhosePictureFailsIsLeftOutAndTheScanGoesOn) {
    // Three kinds of failure in a row: no file, a body that is no picture although its type says
    // so, and a picture whose header states a proper 3 x 5 but whose data is rubbish. The last can
    // only be found out by decoding.
    server.put(portraitPath(0), {404});
    server.put(portraitPath(1), {200, "<html>not a picture</html>", "image/png"});
    server.put(portraitPath(3), {200, test::pngHeaderOnly(3, 5) + std::string(40, 'z'), "image/png"}); // torn
    // The count has to rise to 6, or the scan would end before the two added games, 4 and 5, whose
    // pictures do arrive.
    setEntry(docs.interstitial, "NumberOfGames", "6");
    for (const auto& [key, value] : PlistEntries{{"Game4", "com.tinct.games.echo"},
                                                 {"Category4", "puzzle"},
                                                 {"BgColor4", "#010203"},
                                                 {"PortIntImage4", server.url(portraitPath(4))},
                                                 {"Game5", "com.tinct.games.foxtrot"},
                                                 {"Category5", "puzzle"},
                                                 {"BgColor5", "#040506"},
                                                 {"PortIntImage5", server.url(portraitPath(5))}})
        setEntry(docs.interstitial, key, value);
    server.putPicture(portraitPath(4), picture(3, 5));
    server.putPicture(portraitPath(5), picture(3, 5));
    docs.serve(server);
    start();
    runFeed();

    // Each failed picture is asked for once and not tried again, and the racing game 2 is not
    // asked for at all.
    EXPECT_EQ(requested(), (Strings{"/main.plist", "/banner.plist", "/interstitial.plist", portraitPath(0),
                                    portraitPath(1), portraitPath(3), portraitPath(4), portraitPath(5)}));
    EXPECT_EQ(CP_AdsManager::interstitialPackages,
              (Strings{"com.tinct.games.echo", "com.tinct.games.foxtrot"}));
    EXPECT_EQ(CP_AdsManager::bgColorsList, (Strings{"#010203", "#040506"}));
    ASSERT_EQ(CP_AdsManager::interstitalLinks.size(), 2u);
    EXPECT_EQ(CP_AdsManager::interstitalLinks[0]->texture->width(), 3)
        << "a real picture, not the 1 x 1 stand-in";
    expectListsAligned();
    EXPECT_EQ(logged("its game is left out"), 3);
    EXPECT_EQ(logged("the first picture is in"), 1);
}

// A count far beyond the document costs no more than the true one: the banner loop visits the
// games the document has and keeps the same ones; the interstitial document cannot hold a
// category for every game it counts, so its step stops (after the values it stored first).
TEST_F(FetchAdsDataTest, ACountOf2147483647EndsWithinTheDocument) {
    // The largest value a 32-bit signed integer holds, so it still passes as a count; one more is
    // refused in the table above. A loop that ran through every number up to it would keep the
    // test from ending in time.
    setEntry(docs.banner, "NumberOfGames", "2147483647");
    setEntry(docs.interstitial, "NumberOfGames", "2147483647");
    setEntry(docs.interstitial, "Repeat", "false");
    docs.serve(server);
    start();
    runFeed();

    EXPECT_EQ(CP_AdsManager::bannerPackages, everyone) << "the same banners as with the true count";
    EXPECT_EQ(CP_AdsManager::bannerLinks.size(), 3u);
    EXPECT_EQ(prefs->getString("NumberOfBannerGamesVar"), "2147483647");
    // The list ends with the interstitial document: its step stops before any picture is
    // requested.
    EXPECT_EQ(requested(), untilInterstitial);
    EXPECT_TRUE(CP_AdsManager::interstitialPackages.empty());
    EXPECT_EQ(prefs->getString("Repeat"), "false");
    EXPECT_FALSE(prefs->hasKey("NumberOfInterstitialGamesVar"));
    expectListsAligned();
}

// Game numbers are read from the keys as written: "Game007" is no game's key, and one far past
// the count is not examined.
TEST_F(FetchAdsDataTest, TheBannerLoopTakesOnlyTheGameNumbersTheCountCovers) {
    // Covers the numbers 0 to 11, so Game11 is the last one taken and Game12 the first one beyond.
    // The numbers 4 to 10 have no game and are passed over. The padded and the negative number
    // must not be read as 7 or as a game before 0.
    setEntry(docs.banner, "NumberOfGames", "12");
    for (const auto& [key, value] : PlistEntries{{"Game007", "com.tinct.games.padded"},
                                                 {"Category007", "puzzle"},
                                                 {"PortBannerImage007", "http://127.0.0.1:1/p.png"},
                                                 {"Game11", "com.tinct.games.eleven"},
                                                 {"Category11", "puzzle"},
                                                 {"PortBannerImage11", "http://127.0.0.1:1/e.png"},
                                                 {"Game12", "com.tinct.games.twelve"},
                                                 {"Category12", "puzzle"},
                                                 {"PortBannerImage12", "http://127.0.0.1:1/t.png"},
                                                 {"Game-1", "com.tinct.games.negative"}})
        setEntry(docs.banner, key, value);
    docs.serve(server);
    start();
    runFeed();

    EXPECT_EQ(CP_AdsManager::bannerPackages, (Strings{alpha, bravo, delta, "com.tinct.games.eleven"}))
        << "in the order of their numbers, 11 after 3";
    expectListsAligned();
}

TEST_F(FetchAdsDataTest, AnAddressGivenByTheProgramWinsOverTheScenesAndNoneStopsAtOnce) {
    docs.serve(server);
    // The same main document under a second path, so the first request alone tells which of the
    // two addresses was used.
    server.putDocument("/given.plist", docs.main);
    FetchAdsData::addressGivenByProgram = server.url("/given.plist");
    start();
    runFeed();
    ASSERT_FALSE(requested().empty());
    EXPECT_EQ(requested().front(), "/given.plist");
    EXPECT_EQ(CP_AdsManager::interstitialPackages, everyone);

    // No address at all (a headless run told none): nothing is asked of the network.
    engine::RunStateRegistry::makeAllFresh();
    FetchAdsData::addressGivenByProgram = "";
    // The server keeps the requests of the run above, so the check compares with this number and
    // not with zero.
    const auto before = requested().size();
    // The feed in this scene sets no address, and the program's is empty, so there is nothing to
    // fall back on.
    ASSERT_EQ(engine.addScene(
                  "Again", R"({"objects": [{"name": "Feed2", "components": [{"type": "FetchAdsData"}]}]})"),
              "");
    ASSERT_EQ(engine.loadSceneNow("Again"), "");
    runFeed();
    EXPECT_EQ(requested().size(), before);
    EXPECT_EQ(logged("no address for the main feed document"), 1);
    EXPECT_TRUE(CP_AdsManager::interstitialPackages.empty());
}

// The rate-us gate opens at the second creation after installation, and each creation starts the
// lists afresh.
TEST_F(FetchAdsDataTest, TheSecondCreationOpensTheRateUsGateAndStartsTheListsAnew) {
    docs.serve(server);
    start();
    runFeed();
    EXPECT_EQ(prefs->getInt("ShowRateUS"), 0);
    ASSERT_EQ(CP_AdsManager::interstitialPackages.size(), 3u);
    EXPECT_TRUE(feed()->gameObject()->survivesSceneLoad());

    // With the main document gone, the second run can list no games. Lists that are empty
    // afterwards were therefore emptied when the new feed was created and not merely filled with
    // other games.
    server.put("/main.plist", {404});
    ASSERT_EQ(engine.loadSceneNow("First"), "");
    EXPECT_EQ(engine.findAll<FetchAdsData>().size(), 2u) << "the first survived the load";
    runFeed();
    // The first creation stored 0 and the second, finding that value, moves it to 1. The failed
    // download of the main document has no bearing on it.
    EXPECT_EQ(prefs->getInt("ShowRateUS"), 1);
    EXPECT_TRUE(CP_AdsManager::interstitialPackages.empty());
    EXPECT_TRUE(CP_AdsManager::bannerPackages.empty());
    expectListsAligned();
}

// An interstitial document of puzzle games numbered from 0, game n with package "com.tinct.games.g"
// + n, colour "#0000" + two digits of n, and the picture at the path given for it.
PlistEntries interstitialOf(const test::FeedServer& server, const Strings& picturePaths) {
    // The count is the number of paths given, and the same path may be given more than once. Only
    // portrait addresses are written, so this serves tests that leave the device upright.
    PlistEntries doc = {{"IntCrossPromoFirst", "true"},
                        {"Repeat", "true"},
                        {"NumberOfGames", std::to_string(picturePaths.size())}};
    for (std::size_t k = 0; k < picturePaths.size(); ++k) {
        const std::string n = std::to_string(k);
        // The number is padded to two digits so the colour always has six: game 3 gets #000003 and
        // game 24 gets #000024.
        doc.insert(doc.end(), {{"Game" + n, "com.tinct.games.g" + n},
                               {"Category" + n, "puzzle"},
                               {"BgColor" + n, "#0000" + std::string(k < 10 ? "0" : "") + n},
                               {"PortIntImage" + n, server.url(picturePaths[k])}});
    }
    return doc;
}

// The pictures kept stay within their budget, room for sixteen screen-sized ones: pictures of
// 960 x 1440 (a twenty-fourth of it each, no larger than the screen, so kept as they are) fill
// it, one that would pass it is left out as a failed picture is, the scan goes on, and once it is
// spent nothing more is downloaded; a picture already in still serves, counted once. Every
// download is allowed no more bytes than are left.
TEST_F(FetchAdsDataTest, ThePicturesKeptStayWithinTheirBudgetAndAGameThatWouldPassItIsLeftOut) {
    // Four bytes a pixel: 960 x 1440 x 4 = 5,529,600 bytes, and 24 of these make exactly
    // 132,710,400.
    constexpr std::size_t oneBig = std::size_t{960} * 1440 * 4;
    // The whole course of the test rests on these figures. If the budget changes, it stops here
    // instead of failing later in ways that are hard to read.
    ASSERT_EQ(InterstitialPictures::budgetBytes, 132'710'400u);
    ASSERT_EQ(InterstitialPictures::budgetBytes % oneBig, 0u);
    ASSERT_EQ(InterstitialPictures::budgetBytes / oneBig, 24u);
    const std::string big = picture(960, 1440);
    Strings paths;
    // Twenty-three big pictures take 127,180,800 bytes and leave room for exactly one more.
    for (int n = 0; n < 23; ++n) {
        paths.push_back("/big/" + std::to_string(n) + ".png");
        server.putPicture(paths.back(), big);
    }
    paths.push_back("/taller.png"); // game 23: 40 rows more than the room left
    // 960 x 1480 x 4 = 5,683,200 bytes, which is 153,600 more than the room left. It must take
    // nothing from the budget, or the next picture would no longer fit.
    server.putPicture(paths.back(), picture(960, 1480));
    paths.push_back("/last-big.png"); // game 24: exactly the room left
    // Filling the budget to the last byte is allowed; only going past it is not.
    server.putPicture(paths.back(), big);
    paths.push_back("/dot.png"); // game 25: one pixel, once the budget is spent
    server.putPicture(paths.back(), picture(1, 1));
    paths.push_back(paths[3]); // game 26: a picture in already
    docs.interstitial = interstitialOf(server, paths);
    docs.serve(server);
    test::PictureFitsAsked fits(client);
    // Set before the scene starts, so that every request passes through the recorder, which notes
    // the size limit asked for and hands the request on to the real client.
    platform::services().http = &fits;
    start();
    runFeed();

    Strings expected = untilInterstitial;
    // The first 25 paths are games 0 to 24. The picture that is too large is among them, as it is
    // asked for before it is left out. The single pixel of game 25 is not, because the budget is
    // spent by then, nor is the address of game 3 a second time.
    expected.insert(expected.end(), paths.begin(), paths.begin() + 25);
    EXPECT_EQ(requested(), expected) << "nothing downloaded once the budget is spent, nor twice";
    Strings kept;
    for (int n = 0; n < 27; ++n)
        if (n != 23 && n != 25) kept.push_back("com.tinct.games.g" + std::to_string(n));
    EXPECT_EQ(CP_AdsManager::interstitialPackages, kept);
    ASSERT_EQ(CP_AdsManager::bgColorsList.size(), kept.size());
    // Up to game 22 the position equals the game's number. Then 23 is missing, so game 24 stands
    // at position 23, and with 25 missing too, game 26 stands at 24.
    EXPECT_EQ(CP_AdsManager::bgColorsList[22], "#000022");
    EXPECT_EQ(CP_AdsManager::bgColorsList[23], "#000024") << "game 23's colour went with it";
    EXPECT_EQ(CP_AdsManager::bgColorsList[24], "#000026");
    expectListsAligned();
    ASSERT_EQ(CP_AdsManager::interstitalLinks.size(), 25u);
    // Position 24 is game 26, which names game 3's address. Both entries are the same sprite
    // object, so it costs nothing more even with the budget spent.
    EXPECT_EQ(CP_AdsManager::interstitalLinks[24], CP_AdsManager::interstitalLinks[3]) << "shared";
    for (const auto& sprite : CP_AdsManager::interstitalLinks)
        EXPECT_EQ(InterstitialPictures::bytesOf(*sprite->texture), oneBig);
    // Twenty-five entries but 24 different pictures: the shared one is counted once, and the sum
    // is exactly the budget.
    EXPECT_EQ(FetchAdsData::keptPictures.keptBytes(), InterstitialPictures::budgetBytes);

    std::vector<std::size_t> allowed;
    for (const auto& [url, fit, request] : fits.asked)
        if (!isBannerPicture(url.substr(server.url("").size()))) allowed.push_back(fit.maxBytes);
    ASSERT_EQ(allowed.size(), 25u);
    for (std::size_t k = 0; k < allowed.size(); ++k) {
        // What is kept grows by one picture with each request up to number 23. That one is left
        // out, so request 24 finds the same 23 pictures kept and is allowed the same 5,529,600
        // bytes as the one before it.
        const std::size_t keptBefore = std::min<std::size_t>(k, 23) * oneBig;
        EXPECT_EQ(allowed[k], InterstitialPictures::budgetBytes - keptBefore) << "picture " << k;
    }
    // One line each for game 23, which was too large, and game 25, which came after the budget was
    // spent.
    EXPECT_EQ(logged("its game is left out"), 2);
    EXPECT_EQ(logged("(com.tinct.games.g23)"), 1) << "one line for the game that would pass it";
    EXPECT_EQ(logged("(com.tinct.games.g25): the pictures' budget is spent; its game is left out"), 1);
    EXPECT_EQ(logged("com.tinct.games.g26 shares it"), 1);
    EXPECT_EQ(logged("interstitial scan over with 25 own interstitials"), 1);
}

// Games that name one address share its picture: downloaded and decoded once, the same texture in
// each game's place, counted once; each game keeps its own entry in the three lists.
TEST_F(FetchAdsDataTest, OneAddressNamedBySeveralGamesIsDownloadedOnceAndShared) {
    // Games 1 and 3 now name game 0's picture, while their packages and colours stay their own.
    setEntry(docs.interstitial, "PortIntImage1", server.url(portraitPath(0)));
    setEntry(docs.interstitial, "PortIntImage3", server.url(portraitPath(0)));
    docs.serve(server);
    start();
    runFeed();

    Strings expected = untilInterstitial;
    expected.push_back(portraitPath(0));
    EXPECT_EQ(requested(), expected);
    EXPECT_EQ(CP_AdsManager::interstitialPackages, everyone);
    EXPECT_EQ(CP_AdsManager::bgColorsList, (Strings{"#112233", "445566", "#AABBCCDD"}));
    expectListsAligned();
    ASSERT_EQ(CP_AdsManager::interstitalLinks.size(), 3u);
    const auto& first = CP_AdsManager::interstitalLinks[0];
    ASSERT_TRUE(first && first->texture);
    // Compares pointers, not pixels: a second download of the same picture would give an equal
    // image in another object and fail here.
    EXPECT_EQ(CP_AdsManager::interstitalLinks[1], first);
    EXPECT_EQ(CP_AdsManager::interstitalLinks[2], first);
    EXPECT_EQ(first->texture->width(), 3);
    EXPECT_EQ(FetchAdsData::keptPictures.keptBytes(), 3u * 5u * 4u) << "counted once";
    EXPECT_EQ(logged("shares it"), 2);
    EXPECT_EQ(logged("the first picture is in"), 1);
    // The count in this line is of entries in the list, so the three games that share one texture
    // make three.
    EXPECT_EQ(logged("3 interstitial pictures"), 1);
}

// GoogleTest builds each test's name from the row's, so a row's name has to be unique in its table
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, FetchAdsDataShortfall, ::testing::ValuesIn(shortfalls()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Feed values in the log ---------------------------------------------------------------------

// A value from the documents that the log prints, and how its line shows it.
struct LoggedValue {
    const char* name;
    std::function<void(FeedDocuments&)> change;
    // Matched as a part of a line, so whatever the log puts before or after it does not matter.
    std::string shown; // part of the line that prints the value
};

void PrintTo(const LoggedValue& v, std::ostream* os) {
    *os << v.name;
}

// About a megabyte: a document holding it is still within what the client downloads.
const std::string huge(1'000'000, 'x');
// A long value is cut after its first 256 bytes, and the full size follows in brackets.
const std::string hugeShown = std::string(256, 'x') + "... (1000000 bytes)";
// The line break would let the rest of this name pass for a log line of its own, complete with a
// time stamp.
const std::string forged = "com.tinct.games.alpha\n2027-01-01T00:00:00.000Z forged";
// The doubled backslash makes this the four characters \x0a in the log, printed where the line
// break was, so the entry stays on one line.
const std::string forgedShown = "com.tinct.games.alpha\\x0a2027-01-01T00:00:00.000Z forged";

const std::vector<LoggedValue>& loggedValues() {
    using D = FeedDocuments;
    // The cut counts the whole value. In the row with a huge address the beginning takes 19
    // characters, so 237 of the x's still fit in the 256 shown, and the size given is 1,000,019.
    static const std::vector<LoggedValue> table = {
        {"AHugeBannerCount", [](D& d) { setEntry(d.banner, "NumberOfGames", huge); },
         "the banner game count '" + hugeShown + "' is not a decimal integer"},
        {"AHugeInterstitialCount", [](D& d) { setEntry(d.interstitial, "NumberOfGames", huge); },
         "the interstitial game count '" + hugeShown + "' is not a decimal integer"},
        {"AHugePackageName",
         [](D& d) {
             // Put into both documents, so the name goes through the installed check whichever
             // step examines game 0.
             setEntry(d.banner, "Game0", huge);
             setEntry(d.interstitial, "Game0", huge);
         },
         "IsAppInstalled: " + hugeShown + ": null"},
        {"AHugeInterstitialAddress",
         [](D& d) { setEntry(d.main, "InterstitialLinks", "http://127.0.0.1:1/" + huge); },
         "interstitial feed document http://127.0.0.1:1/" + std::string(256 - 19, 'x') +
             "... (1000019 bytes): "},
        {"AForgedLineInAPackageName",
         [](D& d) {
             setEntry(d.banner, "Game0", forged);
             setEntry(d.interstitial, "Game0", forged);
         },
         "IsAppInstalled: " + forgedShown + ": null"},
        {"TerminalEscapesInACount", [](D& d) { setEntry(d.banner, "NumberOfGames", "4\r\x1b[2J"); },
         "the banner game count '4\\x0d\\x1b[2J' is not a decimal integer"},
    };
    return table;
}

// Uses the same documents and server as the other tests but looks only at the log, not at the
// lists.
class FetchAdsDataLoggedValue : public FetchAdsDataTest, public ::testing::WithParamInterface<LoggedValue> {};

// Whatever the documents hold, the feed's log lines stay single and short: the value is shown on
// one line, cut and escaped, and no line the run logs holds a control character.
TEST_P(FetchAdsDataLoggedValue, ReachesTheLogAsOneShortLine) {
    const LoggedValue& v = GetParam();
    v.change(docs);
    docs.serve(server);
    start();
    runFeed();

    // At least one line, not exactly one, as a package name is in both documents and each step may
    // log it.
    EXPECT_GE(logged(v.shown), 1) << "no line shows the value as expected";
    for (const std::string& line : log.lines) {
        // Every line of the run is checked, not just the one that shows the value, so a huge value
        // printed whole somewhere else is caught as well.
        EXPECT_LT(line.size(), 1024u) << line.substr(0, 300);
        // The cast matters where char is signed: a byte of 0x80 or more, as in UTF-8 text, would
        // be negative there and be counted as a control character.
        EXPECT_EQ(std::count_if(line.begin(), line.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }),
                  0)
            << line.substr(0, 300);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FetchAdsDataLoggedValue, ::testing::ValuesIn(loggedValues()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
