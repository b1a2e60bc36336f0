// Screenshots through the real binary with no display: the --screenshot option and the script's
// screenshot command write the same 1080 x 1920 picture of the same moment, screenshot-grey the
// same picture in grey; a picture that cannot be written fails the run; the dump tells where the
// two shapes are. And the screens' layout as the pictures show it: the menu's level clear of its
// button row, the rate-us badge clear of the subtitle, the level-complete panel's balance
// captioned and no empty third under its buttons, the colour ring inside the screen in a colour
// no paint has, the menu's dots drops of the palette's paints.

#include "Pictures.h"
#include "support/RunTinct.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace drawtest {
namespace {

namespace fs = std::filesystem;

// Pixel (x, y) sits at index y * width + x. A picture that could not be read stays 0 x 0 with no
// pixels, so tests assert the width or the pixel count before they index into it.
struct Png {
    int width = 0, height = 0;
    std::vector<engine::Rgba8> pixels; // rows from the top
};

// Reports no failure itself: a missing or undecodable file gives the empty Png, and the caller's
// size check is what fails.
Png readPng(const fs::path& file) {
    Png png;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return png;
    // RGBA32 puts the bytes in r, g, b, a order on either endianness, which is what lets the rows
    // below be read as engine::Rgba8 directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return png;
    png.width = rgba->w;
    png.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, not by width * 4, because SDL may pad the end of a row; copying
        // the surface in one block could shift the later rows.
        const auto* row = static_cast<const engine::Rgba8*>(
            static_cast<const void*>(static_cast<const char*>(rgba->pixels) + y * rgba->pitch));
        png.pixels.insert(png.pixels.end(), row, row + rgba->w);
    }
    SDL_FreeSurface(rgba);
    return png;
}

// Takes the first Camera among the scene's top-level objects and ignores its children. The alpha
// is forced to 1 so that the result can be compared with opaque picture pixels.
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

// A scene file's object, by its path of names.
const nlohmann::json& sceneObject(const char* sceneFile, const std::string& path) {
    // Each scene file is parsed once and kept for the life of the process. The references handed
    // out stay good because map nodes do not move when other scenes are added and nothing here
    // changes a parsed scene.
    static std::map<std::string, nlohmann::json> scenes;
    auto& scene = scenes[sceneFile];
    if (scene.is_null())
        scene = nlohmann::json::parse(test::readFile(fs::path(TINCT_SOURCE_DIR) / "scenes" / sceneFile));
    const nlohmann::json* list = &scene["objects"];
    const nlohmann::json* found = nullptr;
    std::size_t from = 0;
    // One name is taken per turn. For "Canvas/Subtitle", from = 0 and to = 6 give "Canvas", then
    // from = 7 and to = 15 give "Subtitle", and from = 16 is past the size of 15, which ends the
    // loop.
    while (from <= path.size()) {
        const std::size_t to = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, to - from);
        found = nullptr;
        // There is no break, so among siblings of the same name the last one is taken.
        for (const auto& obj : *list)
            if (obj.value("name", "") == name) found = &obj;
        if (!found) {
            // This marks the test as failed without stopping it, since the function has to return
            // a reference. The empty object is static because that reference outlives the call.
            ADD_FAILURE() << sceneFile << " has no " << path;
            static const nlohmann::json none = nlohmann::json::object();
            return none;
        }
        // An object without children gets an empty list, so a longer path ends in the failure
        // above on the next turn.
        static const nlohmann::json noChildren = nlohmann::json::array();
        list = found->contains("children") ? &(*found)["children"] : &noChildren;
        from = to + 1;
    }
    return *found;
}

// Where a control of a canvas (one logical pixel a unit, centred on the picture) is drawn, in
// the picture's pixels: its position summed up its parents, its Image's or Text's size.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The scene's y grows upwards and the picture's downwards, so y is subtracted from the centre row
// 960. With summed position (100, 200) and size 80 x 40, left is 540 + 100 - 40 = 600, top is 960
// - 200 - 20 = 740, right is 680 and bottom is 780. Right and bottom are exclusive for the scans
// that use them.
PixelRect controlRect(const char* sceneFile, const std::string& path) {
    double x = 0, y = 0;
    // Visits each proper prefix of the path: for "Canvas/MenuButtons/RateButton" these are
    // "Canvas" and then "Canvas/MenuButtons".
    for (std::size_t end = path.find('/'); end != std::string::npos; end = path.find('/', end + 1)) {
        const auto& parent = sceneObject(sceneFile, path.substr(0, end));
        // The root's own position is left out, because the rectangle is measured from the canvas
        // centre and not from where the canvas stands in the scene.
        if (parent.contains("position") && end != path.find('/')) {
            x += parent["position"][0].get<double>();
            y += parent["position"][1].get<double>();
        }
    }
    const auto& obj = sceneObject(sceneFile, path);
    if (obj.contains("position")) {
        x += obj["position"][0].get<double>();
        y += obj["position"][1].get<double>();
    }
    // Without a sized component the rectangle has no area, so a scan over it finds nothing and the
    // caller's "is drawn" check fails.
    double w = 0, h = 0;
    for (const auto& c : obj.value("components", nlohmann::json::array()))
        if (c.contains("size")) {
            w = c["size"][0].get<double>();
            h = c["size"][1].get<double>();
        }
    return {static_cast<int>(540 + x - w / 2), static_cast<int>(960 - y - h / 2),
            static_cast<int>(540 + x + w / 2), static_cast<int>(960 - y + h / 2)};
}

// Accepts colours of three or four numbers; one without alpha counts as opaque.
engine::Color colourOf(const nlohmann::json& c) {
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() > 3 ? c[3].get<float>() : 1.0f};
}

// The first component of the type on the object.
const nlohmann::json& componentOf(const nlohmann::json& obj, const char* type) {
    if (obj.contains("components"))
        for (const auto& c : obj["components"])
            if (c.value("type", "") == type) return c;
    static const nlohmann::json none = nlohmann::json::object();
    ADD_FAILURE() << obj.value("name", "?") << " has no " << type;
    return none;
}

// The rows within the rectangle where a pixel is near the colour: [first, last], or (-1, -1).
std::pair<int, int> rowsWith(const Png& png, PixelRect r, engine::Rgba8 colour, int tolerance) {
    int first = -1, last = -1;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, png.height); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, png.width); ++x)
            if (near(png.pixels[static_cast<std::size_t>(y * png.width + x)], colour, tolerance)) {
                if (first < 0) first = y;
                last = y;
                // Leaves only the current row, since one hit is enough for it. The outer loop goes
                // on so that last can still move down.
                break;
            }
    return {first, last};
}

// The first row within the rectangle, from its top, where something other than the background is drawn.
int firstDrawnRow(const Png& png, PixelRect r, engine::Rgba8 background) {
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, png.height); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, png.width); ++x)
            if (!near(png.pixels[static_cast<std::size_t>(y * png.width + x)], background, 12)) return y;
    return -1;
}

// The paints are read from the level generator's own list, so the tests that use them follow the
// scene file when its colours change.
std::vector<engine::Color> palette() {
    std::vector<engine::Color> out;
    for (const auto& c : componentOf(sceneObject("GamePlay.json", "Managers/LevelGenerator"),
                                     "LevelGenerator")["ballLayersColorList"])
        out.push_back(colourOf(c));
    return out;
}

class ScreenshotTest : public ::testing::Test {
protected:
    // The fixed seed makes runs repeatable, and the data folder inside the scratch folder keeps a
    // run off a player's real data. GoogleTest builds a new fixture for each test, but several
    // runs within one test share this data folder.
    test::Run tinct(std::vector<std::string> args) {
        std::vector<std::string> all = {"--seed", "5", "--data-dir", (scratch.path() / "data").string()};
        all.insert(all.end(), args.begin(), args.end());
        return test::runTinct(all);
    }
    // The script file is overwritten by each call, so one call's run has to be over before the
    // next. Extra options follow --script on the command line.
    test::Run script(const std::string& text, std::vector<std::string> more = {}) {
        const fs::path file = scratch.path() / "shots.tinct";
        test::writeFile(file, text);
        more.insert(more.begin(), {"--script", file.string()});
        return tinct(more);
    }
    fs::path file(const char* name) const { return scratch.path() / name; }
    // The picture at the end of the script's lines, as a 1080 x 1920 PNG read back.
    Png shotAfter(const std::string& lines, const char* name) {
        const auto run = script(lines + "screenshot " + file(name).string() + "\n");
        EXPECT_EQ(run.status, 0) << run.output;
        Png png = readPng(file(name));
        EXPECT_EQ(png.width, 1080) << name;
        return png;
    }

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
        // Counts pixels that are not grey already. Without enough of them the comparison would
        // prove little, as a grey source would match its own grey copy.
        coloured += c.r != c.g || c.g != c.b;
        // Integer luma with weights in thousandths, where the 500 rounds to nearest: pure red
        // gives (299 * 255 + 500) / 1000 = 76. The check below allows one step either way for a
        // different rounding in the program.
        const int luma = (299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000;
        wrong += !(g.r == g.g && g.g == g.b && std::abs(g.r - luma) <= 1);
    }
    EXPECT_GT(coloured, 100000u) << "the menu has colours to lose";
    EXPECT_EQ(wrong, 0u);
}

TEST_F(ScreenshotTest, OptionAndScriptCommandWriteTheSameFullPicture) {
    const fs::path byCommand = file("pictures/menu.png"); // its folder is made as needed
    // The screenshot command is the script's last line, so no frame comes between it and the
    // picture that --screenshot writes at the end of the run.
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
    // As pixels are stored row by row, a single index splits the picture: everything from row 1920
    // - 162 = 1758 on belongs to the strip. The 162 is 54 dp times 1080 / 360 = 3 pixels per dp.
    const std::size_t stripStart = 1080u * (1920u - 162u); // 54 dp of a 360 dp wide device
    std::size_t above = 0, on = 0;
    for (std::size_t k = 0; k < with.pixels.size(); ++k)
        if (!(with.pixels[k] == without.pixels[k])) ++(k < stripStart ? above : on);
    EXPECT_EQ(above, 0u) << "the game's picture above the strip is untouched";
    // At least a quarter of the strip must differ, more than 43740 of its 174960 pixels. Not all
    // can be asked for, since a banner pixel may happen to equal the menu pixel under it.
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
    // A plain file stands where the picture's folder would have to be, so the folder cannot be
    // made and the write has to fail.
    test::writeFile(file("plain-file"), "not a folder");
    const std::string blocked = (file("plain-file") / "shot.png").string();
    const auto byCommand = script("wait 0.5\nscreenshot " + blocked + "\ndump\n");
    EXPECT_EQ(byCommand.status, 1) << byCommand.output;
    EXPECT_NE(byCommand.output.find("line 2: screenshot:"), std::string::npos) << byCommand.output;
    // The script's third line asks for a dump, so its absence from the output shows that no
    // command ran after the failed one.
    EXPECT_EQ(byCommand.output.find("dump {"), std::string::npos) << "the run stops there";

    const auto byOption = tinct({"--headless", "--frames", "3", "--screenshot", blocked});
    EXPECT_EQ(byOption.status, 1) << byOption.output;
    EXPECT_NE(byOption.output.find("screenshot: cannot write"), std::string::npos) << byOption.output;
}

TEST_F(ScreenshotTest, ScreenshotWithoutAFileIsNoCommand) {
    const auto run = script("screenshot\n");
    // A malformed script ends with status 2, set apart from the status 1 of a run whose picture
    // could not be written.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("line 1: screenshot wants the file to write"), std::string::npos) << run.output;
}

TEST_F(ScreenshotTest, DumpGivesTheShapesOnlyInGamePlay) {
    const auto run = script(
        "set-pref Accepted int 1\nwait 0.5\nexpect shapes == null\nwait 2\npress play\nwait 1.5\ndump\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto at = run.output.find("dump {");
    ASSERT_NE(at, std::string::npos) << run.output;
    // The dump is one line of JSON after the word "dump" and a space. Skipping those 5 characters
    // starts the text at the brace, and the length runs up to the line's end.
    const auto dump = nlohmann::json::parse(run.output.substr(at + 5, run.output.find('\n', at) - at - 5));
    for (const char* shape : {"reference", "player"}) {
        // A shape is [left, top, width, height] in picture pixels, with top counted downwards, so
        // the smaller second number in the last check means higher on the screen.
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

// Clear by more than this many pixels of a 1080 x 1920 picture: a gap a player sees at a glance.
constexpr int clearance = 12;

TEST_F(ScreenshotTest, TheMenusLevelIsClearOfTheButtonRowBelowIt) {
    const Png menu = shotAfter("set-pref Accepted int 1\nset-pref Level int 37\nwait 3\n", "menu.png");
    ASSERT_EQ(menu.width, 1080);
    const std::string text = "Canvas/MenuButtons/Progress/LevelText";
    const auto& label = componentOf(sceneObject("MainMenu.json", text), "Text");
    // The tolerance of 30 takes in letter pixels slightly blended with what lies behind them.
    const auto [first, last] =
        rowsWith(menu, controlRect("MainMenu.json", text), rgba(colourOf(label["color"])), 30);
    ASSERT_GE(first, 0) << "the level is drawn";
    for (const char* button : {"RateButton", "SettingsButton", "SoundButton"}) {
        // If the level's letters reached into a button's rectangle, the first drawn row found
        // there would be a row of letters, at or above last, and the gap check would fail as well.
        const int top =
            firstDrawnRow(menu, controlRect("MainMenu.json", std::string("Canvas/MenuButtons/") + button),
                          menuBackground());
        ASSERT_GE(top, 0) << button << " is drawn";
        EXPECT_GT(top - last, clearance)
            << button << " starts at row " << top << ", the level's letters end at " << last;
    }
    const PixelRect play = controlRect("MainMenu.json", "Canvas/MenuButtons/PlayButton");
    EXPECT_GT(first - play.bottom, 0) << "the level starts below the play button";
}

TEST_F(ScreenshotTest, TheRateUsBadgeIsClearOfTheMenusSubtitle) {
    // From the second run on, back on the menu after a win, the dialog asks once.
    const Png rate =
        shotAfter("set-pref Accepted int 1\nset-pref ShowRateUS int 1\nwait 2\npress play\nwait 1\n"
                  "solve\nwait 2\npress continue\nwait 4\npress home\nwait 1.5\n"
                  "expect cp.rateUsShown == true\n",
                  "rate.png");
    ASSERT_EQ(rate.width, 1080);
    const std::string subtitle = "Canvas/Subtitle";
    const PixelRect words = controlRect("MainMenu.json", subtitle);
    // The subtitle's letters under the dialog's dim, and the badge's colour over it.
    const auto& dim = componentOf(sceneObject("Splash.json", "CP_AdsManager/RateUsDialog/Dim"), "Image");
    const engine::Color dimColour = colourOf(dim["color"]);
    // The letters are not on the picture in their own colour while the dialog is open, so the
    // search uses that colour with the dim laid over it at the dim's alpha.
    const engine::Rgba8 dimmedLetters =
        blend(rgba(colourOf(componentOf(sceneObject("MainMenu.json", subtitle), "Text")["color"])),
              rgba(dimColour), dimColour.a);
    const auto [first, last] = rowsWith(rate, words, dimmedLetters, 14);
    ASSERT_GE(first, 0) << "the subtitle shows under the dim";
    const std::string badge = "CP_AdsManager/RateUsDialog/Badge";
    const engine::Rgba8 badgeColour =
        rgba(colourOf(componentOf(sceneObject("Splash.json", badge), "Image")["color"]));
    const auto [badgeTop, badgeBottom] = rowsWith(rate, controlRect("Splash.json", badge), badgeColour, 10);
    ASSERT_GE(badgeTop, 0) << "the badge is drawn";
    EXPECT_GT(badgeTop - last, clearance)
        << "the badge starts at row " << badgeTop << ", the subtitle's letters end at " << last;
    // The scan above looks only inside the badge's own rectangle. This one looks across the
    // subtitle's width on the rows its letters take up, so a badge drawn outside its place is
    // caught too; last + 1 because a rectangle's bottom is exclusive.
    EXPECT_EQ(rowsWith(rate, {words.left, first, words.right, last + 1}, badgeColour, 10).first, -1)
        << "no badge among the subtitle's letters";
}

TEST_F(ScreenshotTest, TheLevelCompletePanelCaptionsTheBalanceAndLeavesNoEmptyThird) {
    const Png panel =
        shotAfter("set-pref Accepted int 1\nset-pref Level int 3\nset-pref Diamonds int 240\nwait 2\n"
                  "press play\nwait 1.5\nsolve\nwait 1.2\nexpect ui.levelCompleteShown == true\n",
                  "panel.png");
    ASSERT_EQ(panel.width, 1080);
    const std::string at = "LevelCompleteCanvas/LevelComplete/";
    // A caption over the balance, in letters of its own colour.
    const std::string caption = at + "DiamondRow/Caption";
    const auto& words = componentOf(sceneObject("GamePlay.json", caption), "Text");
    EXPECT_FALSE(words.value("text", "").empty());
    const auto [first, last] =
        rowsWith(panel, controlRect("GamePlay.json", caption), rgba(colourOf(words["color"])), 30);
    ASSERT_GE(first, 0) << "the caption is drawn";
    const PixelRect count = controlRect("GamePlay.json", at + "DiamondRow/Count");
    // The caption may reach up to 9 rows into the balance's rectangle, as that is the control's
    // box and not the extent of its digits.
    EXPECT_LT(last, count.top + 10) << "above the balance";
    // Below the last button, down the panel's middle, only a margin of the panel's white.
    const PixelRect watch = controlRect("GamePlay.json", at + "WatchVideoButton");
    const PixelRect box = controlRect("GamePlay.json", at + "Panel");
    int white = 0;
    // Only the column x = 540 is sampled, one pixel a row. For a panel 1200 rows tall, fewer than
    // 150 of these may be white.
    for (int y = watch.bottom + 1; y < box.bottom; ++y)
        white += near(panel.pixels[static_cast<std::size_t>(y * panel.width + 540)], {255, 255, 255, 255}, 2);
    EXPECT_LT(white, (box.bottom - box.top) / 8) << "rows of empty panel under the watch-video button";
}

TEST_F(ScreenshotTest, TheColourRingIsInsideTheScreenInAColourNoPaintHas) {
    const Png level =
        shotAfter("set-pref Accepted int 1\nset-pref Level int 4\nwait 2.2\npress play\nwait 1.5\n"
                  "press hint-card\nwait 1\nexpect level.number == 4\n",
                  "level.png");
    ASSERT_EQ(level.width, 1080);
    const engine::Color ring = colourOf(
        componentOf(sceneObject("GamePlay.json", "Canvas/HUD/SelectionRings/ColorRing0"), "Image")["color"]);
    for (const engine::Color& paint : palette()) {
        // Distance in RGB with channels from 0 to 1, so 0.3 is about 76 steps of 255 on a single
        // channel. The pixel count below depends on this: were a paint close to the ring's colour,
        // painted areas would be counted as ring.
        const float apart = std::hypot(ring.r - paint.r, ring.g - paint.g, ring.b - paint.b);
        EXPECT_GT(apart, 0.3f) << "the ring's colour " << rgba(ring) << " against the paint " << rgba(paint);
    }
    // The ring is drawn, and not in the screen's edge columns.
    std::size_t ringPixels = 0, atTheEdge = 0;
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x) {
            const bool isRing =
                near(level.pixels[static_cast<std::size_t>(y * level.width + x)], rgba(ring), 6);
            ringPixels += isRing;
            // With a width of 1080 and a clearance of 12 these are columns 0 to 11 and 1068 to
            // 1079. The count above is needed too, since a ring that is not drawn at all would
            // pass this one.
            atTheEdge += isRing && (x < clearance || x >= level.width - clearance);
        }
    EXPECT_GT(ringPixels, 2000u) << "the chosen colour's ring shows";
    EXPECT_EQ(atTheEdge, 0u) << "ring pixels within " << clearance << " of the screen's sides";
}

TEST_F(ScreenshotTest, WithoutFocusTheGameStandsStillUnderThePausedVeil) {
    const auto run =
        script("set-pref Accepted int 1\nwait 3\nscreenshot " + file("plain.png").string() +
               "\nfocus lost\ndump\nwait 5\nframes 30\ndump\nscreenshot " + file("veiled.png").string() +
               "\nfocus back\nscreenshot " + file("back.png").string() + "\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // No frame runs while the focus is away.
    const auto firstDump = run.output.find("dump {"), secondDump = run.output.find("dump {", firstDump + 1);
    // Covers the first dump as well: if there were none, firstDump + 1 wraps round to 0 and the
    // second search fails in the same way.
    ASSERT_NE(secondDump, std::string::npos) << run.output;
    auto frameOf = [&](std::size_t at) {
        return nlohmann::json::parse(run.output.substr(at + 5, run.output.find('\n', at) - at - 5))["frame"];
    };
    // The script waits 5 and asks for 30 frames between the two dumps, so equal frame numbers mean
    // that neither moved the game on.
    EXPECT_EQ(frameOf(firstDump), frameOf(secondDump));

    const Png plain = readPng(file("plain.png")), veiled = readPng(file("veiled.png")),
              back = readPng(file("back.png"));
    ASSERT_EQ(veiled.pixels.size(), plain.pixels.size());
    ASSERT_EQ(back.pixels.size(), plain.pixels.size());
    EXPECT_EQ(difference(back.pixels, plain.pixels).count, 0u) << "the focus back, the picture as it was";
    auto luma = [](engine::Rgba8 p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; };
    long darker = 0;
    std::size_t white = 0;
    for (std::size_t k = 0; k < plain.pixels.size(); ++k) {
        // A signed sum: pixels that the white sign makes brighter count against the veil's
        // darkening. The average has to reach 61 of 255 because the division below drops the
        // fraction.
        darker += luma(plain.pixels[k]) - luma(veiled.pixels[k]);
        const int x = static_cast<int>(k % 1080), y = static_cast<int>(k / 1080);
        // A window round the centre (540, 960), so white elsewhere in the picture is not taken for
        // the sign or the word.
        if (x > 280 && x < 800 && y > 700 && y < 1120)
            white += near(veiled.pixels[k], {255, 255, 255, 255}, 3);
    }
    EXPECT_GT(darker / static_cast<long>(plain.pixels.size()), 60) << "the whole picture is veiled";
    EXPECT_GT(white, 8000u) << "the pause sign and the word in white in the middle";
}

TEST_F(ScreenshotTest, TheMenusDotsAreDropsOfThePalettesPaints) {
    const auto& cycle = componentOf(sceneObject("MainMenu.json", "Canvas/TitleDots"), "RandomColor");
    std::vector<engine::Color> colours;
    for (const auto& c : cycle["colorList"])
        colours.push_back(colourOf(c));
    EXPECT_EQ(colours.size(), palette().size());
    // Stops at the shorter list, so lists of unequal length are reported by the check above and
    // not by reading past an end. The order matters as well as the colours.
    for (std::size_t k = 0; k < colours.size() && k < palette().size(); ++k)
        EXPECT_EQ(rgba(colours[k]), rgba(palette()[k])) << "colour " << k;

    const Png menu = shotAfter("set-pref Accepted int 1\nwait 3\n", "menu.png");
    ASSERT_EQ(menu.width, 1080);
    for (const char* dot : {"Dot0", "Dot1", "Dot2"}) {
        const PixelRect r = controlRect("MainMenu.json", std::string("Canvas/TitleDots/") + dot);
        // The paint's extent: its pixels of one of the palette's colours.
        int left = menu.width, right = -1, top = menu.height, bottom = -1;
        for (int y = std::max(r.top, 0); y < r.bottom; ++y)
            for (int x = std::max(r.left, 0); x < r.right; ++x)
                for (const engine::Color& paint : colours)
                    if (near(menu.pixels[static_cast<std::size_t>(y * menu.width + x)], rgba(paint), 3)) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
        ASSERT_GE(right, left) << dot << " shows a paint of the palette";
        const int width = right - left + 1, height = bottom - top + 1;
        // The ratio 1.2 in whole numbers: a dot 50 wide must be more than 60 tall, so a round dot
        // fails.
        EXPECT_GT(height * 10, width * 12)
            << dot << ": " << width << " x " << height << ", a drop stands taller";
        EXPECT_GT(width, 30) << dot << " is big enough to read as a drop";
    }
}

} // namespace
} // namespace drawtest
