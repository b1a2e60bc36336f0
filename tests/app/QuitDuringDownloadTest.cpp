// A quit never waits for the network: a termination request while the feed's server holds the
// main document, or while the longest picture the decoder takes in is being decoded, ends the
// real game within a second, and what the run stored is there for the next one.

#include "support/FeedServer.h"
#include "support/PictureBytes.h"
#include "support/RunTinct.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

namespace fs = std::filesystem;
using test::readFile;

// A grey 4096 x 4096 progressive JPEG of 253 scans (under the decoder's 300): each scan is a pass
// over the whole picture, so it decodes for most of a second even on a fast machine.
std::string slowPicture() {
    test::JpegShape shape;
    shape.width = shape.height = 4096;
    shape.components = 1;
    shape.scans = test::manyScanScript(3);
    shape.row = [](int y, std::vector<std::uint8_t>& row) {
        for (std::size_t x = 0; x < row.size(); ++x)
            row[x] = static_cast<std::uint8_t>((x / 16 + static_cast<std::size_t>(y) / 16) % 256);
    };
    return test::jpegBytes(shape);
}

struct Moment {
    const char* name;
    std::string awaited; // the request the signal follows
    std::chrono::milliseconds after;
    // What must not have happened when the signal came: the picture arrived whole, say.
    std::string notYet;
};

TEST(QuitDuringDownload, ATerminationRequestEndsTheGameWithinASecondAndKeepsWhatItStored) {
    const std::string picture = slowPicture();
    const Moment moments[] = {
        {"the main document held", "/main.plist", std::chrono::milliseconds(100), "banner step"},
        // The picture is on loopback: it arrives in a few milliseconds and its decode starts.
        {"a picture being decoded", "/slow.jpg", std::chrono::milliseconds(100), "1 interstitial pictures"},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        test::TempFolder scratch;
        const fs::path data = scratch / "data";
        test::FeedServer feed;
        feed.putDocument("/main.plist", {{"BannerLinks", feed.url("/banner.plist")},
                                         {"InterstitialLinks", feed.url("/interstitial.plist")}});
        feed.putDocument("/banner.plist", {{"NumberOfGames", "0"}});
        feed.putDocument("/interstitial.plist", {{"IntCrossPromoFirst", "true"},
                                                 {"NumberOfGames", "1"},
                                                 {"Game0", "com.tinct.games.slow"},
                                                 {"Category0", "puzzle"},
                                                 {"BgColor0", "#203040"},
                                                 {"PortIntImage0", feed.url("/slow.jpg")}});
        feed.putPicture("/slow.jpg", picture);
        if (moment.awaited == "/main.plist") feed.hold("/main.plist"); // as a server that never answers
        test::writeFile(scratch / "long.tinct", "set-pref Diamonds int 321\nwait 86400\n");

        const pid_t child =
            test::startTinct({"--seed", "4", "--data-dir", data.string(), "--feed-url",
                              feed.url("/main.plist"), "--script", (scratch / "long.tinct").string()},
                             scratch / "output.txt");
        ASSERT_GT(child, 0);
        // The bounds only keep a run that ignores the signal from hanging the suite.
        const auto asked = [&] {
            const auto r = feed.requests();
            return std::find(r.begin(), r.end(), moment.awaited) != r.end();
        };
        for (int i = 0; i < 3000 && !asked(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(asked()) << readFile(scratch / "output.txt");
        std::this_thread::sleep_for(moment.after);

        const auto signalled = std::chrono::steady_clock::now();
        kill(child, SIGTERM);
        int raw = 0;
        bool ended = false;
        for (int i = 0; i < 6000 && !ended; ++i) {
            ended = waitpid(child, &raw, WNOHANG) == child;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto took = std::chrono::steady_clock::now() - signalled;
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &raw, 0);
        }
        feed.release("/main.plist");
        ASSERT_TRUE(ended) << "the run went on after the signal";
        EXPECT_LT(took, std::chrono::seconds(1)) << "the quit waited for the download";
        const std::string printed = readFile(scratch / "output.txt");
        EXPECT_TRUE(WIFEXITED(raw)) << printed;
        EXPECT_NE(printed.find("told to stop"), std::string::npos) << printed;
        EXPECT_EQ(printed.find(moment.notYet), std::string::npos)
            << "the signal came too late to show the case\n"
            << printed;

        test::writeFile(scratch / "check.tinct", "expect prefs.Diamonds == 321\n");
        const auto after =
            test::runTinct({"--data-dir", data.string(), "--script", (scratch / "check.tinct").string()});
        EXPECT_EQ(after.status, 0) << "what the script stored was not saved\n" << after.output;
    }
}

} // namespace
