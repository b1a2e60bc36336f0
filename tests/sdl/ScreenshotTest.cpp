// Screenshots through the real binary with no display: the --screenshot option and the script's
// screenshot command write the same 1080 x 1920 picture of the same moment, screenshot-grey the
// same picture in grey; a picture that cannot be written fails the run; the dump tells where the
// two shapes are.

#include "Pictures.h"
#include "support/RunTinct.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace drawtest {
namespace {

namespace fs = std::filesystem;

struct Png {
    int width = 0, height = 0;
    std::vector<engine::Rgba8> pixels; // rows from the top
};

Png readPng(const fs::path& file) {
    Png png;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return png;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return png;
    png.width = rgba->w;
    png.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const engine::Rgba8*>(
            static_cast<const void*>(static_cast<const char*>(rgba->pixels) + y * rgba->pitch));
        png.pixels.insert(png.pixels.end(), row, row + rgba->w);
    }
    SDL_FreeSurface(rgba);
    return png;
}

engine::Rgba8 menuBackground() {
    const auto scene =
        nlohmann::json::parse(test::readFile(fs::path(TINCT_SOURCE_DIR) / "scenes" / "MainMenu.json"));
    for (const auto& obj : scene["objects"])
        for (const auto& c : obj.value("components", nlohmann::json::array()))
            if (c["type"] == "Camera") {
                const auto& b = c["backgroundColor"];
                return rgba({b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), 1});
            }
    return {};
}

class ScreenshotTest : public ::testing::Test {
protected:
    test::Run tinct(std::vector<std::string> args) {
        std::vector<std::string> all = {"--seed", "5", "--data-dir", (scratch.path() / "data").string()};
        all.insert(all.end(), args.begin(), args.end());
        return test::runTinct(all);
    }
    test::Run script(const std::string& text, std::vector<std::string> more = {}) {
        const fs::path file = scratch.path() / "shots.tinct";
        test::writeFile(file, text);
        more.insert(more.begin(), {"--script", file.string()});
        return tinct(more);
    }
    fs::path file(const char* name) const { return scratch.path() / name; }

    test::ScratchFolder scratch;
};

TEST_F(ScreenshotTest, TheGreyScreenshotIsTheSamePictureEachPixelTurnedToItsGrey) {
    const auto run = script("set-pref Accepted int 1\nwait 3\nscreenshot " + file("colour.png").string() +
                            "\nscreenshot-grey " + file("grey.png").string() + "\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const Png colour = readPng(file("colour.png")), grey = readPng(file("grey.png"));
    ASSERT_EQ(grey.width, 1080);
    ASSERT_EQ(grey.pixels.size(), colour.pixels.size());
    std::size_t coloured = 0, wrong = 0;
    for (std::size_t k = 0; k < colour.pixels.size(); ++k) {
        const engine::Rgba8 c = colour.pixels[k], g = grey.pixels[k];
        coloured += c.r != c.g || c.g != c.b;
        const int luma = (299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000;
        wrong += !(g.r == g.g && g.g == g.b && std::abs(g.r - luma) <= 1);
    }
    EXPECT_GT(coloured, 100000u) << "the menu has colours to lose";
    EXPECT_EQ(wrong, 0u);
}

TEST_F(ScreenshotTest, OptionAndScriptCommandWriteTheSameFullPicture) {
    const fs::path byCommand = file("pictures/menu.png"); // its folder is made as needed
    const auto run = script("set-pref Accepted int 1\nwait 3\nscreenshot " + byCommand.string() + "\n",
                            {"--screenshot", file("end.png").string()});
    ASSERT_EQ(run.status, 0) << run.output;
    const Png a = readPng(byCommand), b = readPng(file("end.png"));
    ASSERT_EQ(a.width, 1080);
    ASSERT_EQ(a.height, 1920);
    EXPECT_EQ(difference(a.pixels, b.pixels).count, 0u) << "the same moment, the same picture";
    EXPECT_EQ(a.pixels.front(), menuBackground()) << "the menu's camera background in the corner";
    EXPECT_GT(countNot(a.pixels, menuBackground()), 100000u) << "and the menu drawn over it";
}

TEST_F(ScreenshotTest, TheNetworksBannerIsInThePictureOnItsStripOnly) {
    // The same moment twice, once with the banner filled and once with its load failed.
    const auto shot = [&](const char* outcome, const fs::path& png) {
        return script(std::string("set-pref Accepted int 1\nad banner ") + outcome +
                      "\nframes 1\nsettle\nwait 3\nscreenshot " + png.string() + "\n");
    };
    const auto filled = shot("load", file("banner.png"));
    ASSERT_EQ(filled.status, 0) << filled.output;
    const auto failed = shot("fail", file("none.png"));
    ASSERT_EQ(failed.status, 0) << failed.output;
    const Png with = readPng(file("banner.png")), without = readPng(file("none.png"));
    ASSERT_EQ(with.pixels.size(), 1080u * 1920u);
    ASSERT_EQ(without.pixels.size(), with.pixels.size());
    const std::size_t stripStart = 1080u * (1920u - 162u); // 54 dp of a 360 dp wide device
    std::size_t above = 0, on = 0;
    for (std::size_t k = 0; k < with.pixels.size(); ++k)
        if (!(with.pixels[k] == without.pixels[k])) ++(k < stripStart ? above : on);
    EXPECT_EQ(above, 0u) << "the game's picture above the strip is untouched";
    EXPECT_GT(on, 1080u * 162u / 4) << "the strip is drawn over the menu";
}

TEST_F(ScreenshotTest, FramesRunThenThePictureIsWritten) {
    const auto run = tinct({"--headless", "--frames", "30", "--screenshot", file("first.png").string()});
    ASSERT_EQ(run.status, 0) << run.output;
    const Png png = readPng(file("first.png"));
    EXPECT_EQ(png.width, 1080);
    EXPECT_EQ(png.height, 1920);
}

TEST_F(ScreenshotTest, PictureThatCannotBeWrittenFailsTheRun) {
    test::writeFile(file("plain-file"), "not a folder");
    const std::string blocked = (file("plain-file") / "shot.png").string();
    const auto byCommand = script("wait 0.5\nscreenshot " + blocked + "\ndump\n");
    EXPECT_EQ(byCommand.status, 1) << byCommand.output;
    EXPECT_NE(byCommand.output.find("line 2: screenshot:"), std::string::npos) << byCommand.output;
    EXPECT_EQ(byCommand.output.find("dump {"), std::string::npos) << "the run stops there";

    const auto byOption = tinct({"--headless", "--frames", "3", "--screenshot", blocked});
    EXPECT_EQ(byOption.status, 1) << byOption.output;
    EXPECT_NE(byOption.output.find("screenshot: cannot write"), std::string::npos) << byOption.output;
}

TEST_F(ScreenshotTest, ScreenshotWithoutAFileIsNoCommand) {
    const auto run = script("screenshot\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("line 1: screenshot wants the file to write"), std::string::npos) << run.output;
}

TEST_F(ScreenshotTest, DumpGivesTheShapesOnlyInGamePlay) {
    const auto run = script(
        "set-pref Accepted int 1\nwait 0.5\nexpect shapes == null\nwait 2\npress play\nwait 1.5\ndump\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto at = run.output.find("dump {");
    ASSERT_NE(at, std::string::npos) << run.output;
    const auto dump = nlohmann::json::parse(run.output.substr(at + 5, run.output.find('\n', at) - at - 5));
    for (const char* shape : {"reference", "player"}) {
        const auto& r = dump["shapes"][shape];
        ASSERT_TRUE(r.is_array() && r.size() == 4) << shape << ": " << dump["shapes"];
        EXPECT_GT(r[2].get<double>(), 200) << shape << " is a large square";
        EXPECT_DOUBLE_EQ(r[2].get<double>(), r[3].get<double>()) << shape;
        EXPECT_GE(r[0].get<double>(), 0);
        EXPECT_LE(r[0].get<double>() + r[2].get<double>(), 1080);
    }
    EXPECT_LT(dump["shapes"]["reference"][1].get<double>(), dump["shapes"]["player"][1].get<double>())
        << "the reference above the player's shape";
}

} // namespace
} // namespace drawtest
