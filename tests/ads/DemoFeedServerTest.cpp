// The sample feed served on loopback for --demo-feed: its documents name the server's own
// address, its pictures arrive as they are in the folder, and nothing outside the folder's own
// documents and pictures is served. The server is the module the game loads for it, from the build.

#include "support/TempFolder.h"

#include "ads/FeedScan.h"
#include "platform/demo/DemoFeedServer.h"
#include "platform/http/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

const fs::path sampleFeed = fs::path(TINCT_SOURCE_DIR) / "assets" / "feed";
const fs::path serverModule = TINCT_DEMO_FEED_MODULE;

// Looks once a millisecond, at most 20,000 times, so a request that never ends fails the test
// after some twenty seconds or more instead of hanging it. The last look decides the answer.
bool servedInTime(const engine::AsyncOperation& request) {
    for (int i = 0; i < 20'000 && !request.isDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.isDone();
}

// Binary mode keeps the bytes as they are on disk, which the comparison with a served picture
// needs. A file that cannot be opened gives an empty text.
std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DemoFeedServerTest : public ::testing::Test {
protected:
    // Folds the outcome into one string, the body or "error: " and the message, so a test can
    // compare either. It uses the server's address, so a test must first assert that the server
    // started.
    std::string get(const std::string& path) {
        const auto request = client.getText(demo->address() + path);
        EXPECT_TRUE(servedInTime(*request)) << path;
        return request->error().empty() ? request->body() : "error: " + request->error();
    }

    // Must stay above the server: members are initialised in the order they are declared, and
    // start() writes its message here while the server member is being set up.
    std::string error;
    std::unique_ptr<platform::DemoFeedServer> demo =
        platform::DemoFeedServer::start(sampleFeed, error, serverModule);
    platform::CurlHttpClient client{platform::HttpLimits{.home = platform::Network::Loopback}};
};

TEST_F(DemoFeedServerTest, TheDocumentsNameTheServersOwnAddress) {
    ASSERT_TRUE(demo) << error;
    EXPECT_EQ(demo->mainDocument(), demo->address() + "/main.plist");
    const std::string main = get("/main.plist");
    // The folder's documents hold this mark where an address belongs, and the server fills it in
    // as it serves them, since its address is known only once it runs.
    EXPECT_EQ(main.find("{{feed}}"), std::string::npos) << main;
    const auto entries = FeedScan::manipulateXMLString(main);
    ASSERT_TRUE(entries) << main;
    EXPECT_EQ(entries->at("BannerLinks"), demo->address() + "/banner.plist");
    EXPECT_EQ(entries->at("InterstitialLinks"), demo->address() + "/interstitial.plist");

    const auto interstitials = FeedScan::manipulateXMLString(get("/interstitial.plist"));
    ASSERT_TRUE(interstitials);
    EXPECT_EQ(interstitials->at("PortIntImage0"), demo->address() + "/huehop-interstitial-portrait.png");
}

TEST_F(DemoFeedServerTest, PicturesArriveAsTheyAreInTheFolder) {
    ASSERT_TRUE(demo) << error;
    const auto picture = client.getPicture(demo->address() + "/huehop-interstitial-portrait.png", {});
    ASSERT_TRUE(servedInTime(*picture));
    EXPECT_EQ(picture->error(), "");
    EXPECT_EQ(picture->texture()->width(), 720);
    EXPECT_EQ(picture->texture()->height(), 1280);
    // Asked for as text, a picture comes back undecoded, so its bytes can be compared with the
    // file's.
    EXPECT_EQ(get("/huehop-banner-portrait.png"), fileText(sampleFeed / "huehop-banner-portrait.png"));
}

TEST_F(DemoFeedServerTest, ServesNothingButTheFoldersOwnDocumentsAndPictures) {
    ASSERT_TRUE(demo) << error;
    // In turn: the bare root, a name that is not there, a climb out of the folder written plainly
    // and percent-encoded, a hidden document, a document's name with more behind it, a file of
    // another kind, and a path through a subfolder.
    for (const std::string path : {"/", "/nothing.plist", "/../feed/main.plist", "/%2e%2e/feed/main.plist",
                                   "/.hidden.plist", "/main.plist.bak", "/README.md", "/sub/main.plist"}) {
        const std::string answer = get(path);
        // rfind with position 0 looks at the start only, so this asks whether the answer begins
        // with "error: ". The message is cut to 80 characters because a wrongly served body may be
        // long.
        EXPECT_EQ(answer.rfind("error: ", 0), 0u) << path << " was served: " << answer.substr(0, 80);
    }
}

TEST(DemoFeedServerStart, AFolderWithoutAMainDocumentSaysSo) {
    test::TempFolder empty;
    std::string error;
    EXPECT_EQ(platform::DemoFeedServer::start(empty.path(), error, serverModule), nullptr);
    EXPECT_EQ(error, "no main.plist in " + empty.str());
}

TEST(DemoFeedServerStart, AMissingOrForeignModuleSaysSo) {
    test::TempFolder folder;
    std::string error;
    EXPECT_EQ(platform::DemoFeedServer::start(sampleFeed, error, folder.path() / "missing.so"), nullptr);
    // Only the beginning is compared, because what follows the colon is the system loader's own
    // wording.
    EXPECT_EQ(error.rfind("cannot load " + (folder.path() / "missing.so").string() + ": ", 0), 0u) << error;

    // A real shared library, but not the server's.
    const fs::path foreign = "libz.so.1";
    // A name without a slash is looked up on the loader's library path, so the library does load
    // and the refusal comes from its not being the feed's module.
    EXPECT_EQ(platform::DemoFeedServer::start(sampleFeed, error, foreign), nullptr);
    EXPECT_EQ(error, foreign.string() + " is not the demo feed's module");
}

} // namespace
