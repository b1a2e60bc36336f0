// The memory the real binary holds for the cross-promotion's pictures: a feed on loopback names
// sixty games, each with a picture of 4096 x 4096 pixels of its own (small as a file, one colour,
// but 64 MB decoded at full size). Each run lets the feed arrive whole (settle), then starts level
// 1, whose level line tells the process's peak resident memory. The pictures are kept at the size
// they are drawn and together within the pictures' budget, so the peak stays within that of the
// same feed whose pictures are one pixel each (the feed's own cost: its libraries, its thread,
// its sixty downloads) plus the budget and the working room of the one picture being decoded, no
// more than a screen's worth. A run without a feed is measured too, to show what the feed costs.

#include "support/FeedServer.h"
#include "support/PictureBytes.h"
#include "support/RunTinct.h"

#include "ads/InterstitialPictures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_THREAD__)
constexpr bool underThreadSanitizer = true;
#else
constexpr bool underThreadSanitizer = false;
#endif

// "level 1 starts: ..., peak rss P": P, in bytes.
std::optional<std::size_t> peakAtLevelOne(const std::string& output) {
    std::istringstream lines(output);
    const std::string marker = ", peak rss ";
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("level 1 starts: ")) continue;
        const auto at = line.find(marker);
        if (at == std::string::npos) return std::nullopt;
        return std::strtoull(line.c_str() + at + marker.size(), nullptr, 10);
    }
    return std::nullopt;
}

nlohmann::json lastDumpOf(const std::string& output) {
    std::istringstream in(output);
    nlohmann::json dump;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("dump ")) dump = nlohmann::json::parse(line.substr(5));
    return dump;
}

test::Run playLevelOne(const test::ScratchFolder& scratch, const std::string& name,
                       const std::vector<std::string>& feed) {
    const auto script = scratch.path() / (name + ".tinct");
    test::writeFile(script, "set-pref Accepted int 1\n"
                            "frames 1\n"
                            "settle\n"
                            "wait 2\n"
                            "press play\n"
                            "wait 1\n"
                            "expect scene == GamePlay\n"
                            "dump\n");
    std::vector<std::string> args = {
        "--seed",       "3", "--data-dir", (scratch.path() / name).string(), "--script", script.string(),
        "--level-lines"};
    args.insert(args.end(), feed.begin(), feed.end());
    return test::runTinct(args);
}

// A feed of sixty puzzle games, game n's picture at "/<name>/n.png" (or .jpg), each side pixels
// square.
class SixtyGames {
public:
    SixtyGames(const std::string& name, int side, test::PictureFile kind) {
        server_.putDocument("/main.plist", {{"BannerLinks", server_.url("/banner.plist")},
                                            {"InterstitialLinks", server_.url("/interstitial.plist")}});
        server_.putDocument("/banner.plist", {{"NumberOfGames", "0"}});
        test::PlistEntries interstitial = {
            {"IntCrossPromoFirst", "true"}, {"Repeat", "true"}, {"NumberOfGames", std::to_string(gameCount)}};
        const std::string picture = test::pictureBytes(
            kind, side, side,
            std::vector<engine::Rgba8>(static_cast<std::size_t>(side) * side, {30, 120, 200, 255}));
        for (int k = 0; k < gameCount; ++k) {
            const std::string n = std::to_string(k),
                              path =
                                  "/" + name + "/" + n + (kind == test::PictureFile::Png ? ".png" : ".jpg");
            server_.putPicture(path, picture);
            interstitial.insert(interstitial.end(), {{"Game" + n, "com.tinct.games." + name + n},
                                                     {"Category" + n, "puzzle"},
                                                     {"BgColor" + n, "#203040"},
                                                     {"PortIntImage" + n, server_.url(path)}});
        }
        server_.putDocument("/interstitial.plist", interstitial);
    }
    std::vector<std::string> option() const { return {"--feed-url", server_.url("/main.plist")}; }
    // The pictures the run asked for.
    std::size_t picturesAsked() const {
        std::size_t n = 0;
        for (const std::string& path : server_.requests())
            n += path.ends_with(".png") || path.ends_with(".jpg") ? 1 : 0;
        return n;
    }

    static constexpr int gameCount = 60;

private:
    test::FeedServer server_;
};

// AddressSanitizer holds freed memory back for a while to catch late uses: memory the game gave
// back, which no player's phone would count. The runs measured here let it go at once.
class FreedMemoryGoesAtOnce {
public:
    FreedMemoryGoesAtOnce() {
        const char* was = std::getenv("ASAN_OPTIONS");
        if (was) was_ = was;
        const std::string options = was_.value_or("");
        setenv("ASAN_OPTIONS", (options + (options.empty() ? "" : ":") + "quarantine_size_mb=0").c_str(), 1);
    }
    ~FreedMemoryGoesAtOnce() {
        if (was_)
            setenv("ASAN_OPTIONS", was_->c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
    }
    FreedMemoryGoesAtOnce(const FreedMemoryGoesAtOnce&) = delete;
    FreedMemoryGoesAtOnce& operator=(const FreedMemoryGoesAtOnce&) = delete;

private:
    std::optional<std::string> was_;
};

struct Measured {
    std::size_t peak = 0;
    nlohmann::json cp;
};

Measured measure(const test::ScratchFolder& scratch, const std::string& name,
                 const std::vector<std::string>& feed) {
    const test::Run run = playLevelOne(scratch, name, feed);
    EXPECT_EQ(run.status, 0) << name << ":\n" << run.output;
    const auto peak = peakAtLevelOne(run.output);
    EXPECT_TRUE(peak && *peak > 0) << name << ": no level line with the peak\n" << run.output;
    return {peak.value_or(0), lastDumpOf(run.output)["cp"]};
}

TEST(FetchAdsDataPictureMemory, SixtyHugePicturesStayWithinTheBudget) {
    if (underThreadSanitizer)
        GTEST_SKIP() << "ThreadSanitizer keeps several bytes of its own for every byte the game writes, "
                        "so the peak says nothing of the game's; the debug and release builds measure it";
    // The huge ones as JPEG: libjpeg scales them down as it decodes, so even the sanitizers' build
    // takes in the budget's worth of them within one settle.
    const SixtyGames huge("huge", 4096, test::PictureFile::Jpeg), dots("dot", 1, test::PictureFile::Png);
    const FreedMemoryGoesAtOnce letGo;
    test::ScratchFolder scratch;
    const Measured withoutFeed = measure(scratch, "no-feed", {});
    const Measured withDots = measure(scratch, "dots", dots.option());
    const Measured withHuge = measure(scratch, "huge", huge.option());
    ASSERT_FALSE(HasFailure());

    EXPECT_EQ(withDots.cp["pictures"], SixtyGames::gameCount);
    EXPECT_EQ(dots.picturesAsked(), static_cast<std::size_t>(SixtyGames::gameCount));
    const nlohmann::json& cp = withHuge.cp;
    ASSERT_TRUE(cp.is_object());
    EXPECT_GE(cp["pictures"], 1) << "some pictures were kept";
    EXPECT_LT(cp["pictures"], SixtyGames::gameCount) << "sixty pictures at their fit pass the budget";
    EXPECT_EQ(cp["interstitialPackages"].size(), cp["pictures"]);
    EXPECT_EQ(cp["bgColorsList"].size(), cp["pictures"]);
    EXPECT_EQ(cp["totalInterstitialLinks"], cp["pictures"]);

    constexpr std::size_t budget = InterstitialPictures::budgetBytes;
    constexpr std::size_t decoding = budget / 16; // one screen-sized picture
    std::cout << "peak rss: without a feed " << withoutFeed.peak << ", sixty one-pixel pictures "
              << withDots.peak << ", sixty 4096 x 4096 pictures " << withHuge.peak << " (" << cp["pictures"]
              << " kept, " << huge.picturesAsked() << " downloaded); budget " << budget << "\n";
    EXPECT_LT(withHuge.peak, withDots.peak + budget + decoding)
        << "the huge pictures took " << withHuge.peak - std::min(withHuge.peak, withDots.peak)
        << " bytes more than one-pixel ones; the budget is " << budget;
}

} // namespace
