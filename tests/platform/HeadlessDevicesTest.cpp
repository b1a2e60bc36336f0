// The devices of a run without a window: what they keep is what tests of the game read, so it
// must be what a real device would have shown, heard or answered.

#include "support/LogCapture.h"

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/components/Button.h"
#include "platform/headless/HeadlessAndroidBridge.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace platform;

// Everything a drawing backend reads of an item, in one line.
std::string describe(const engine::DrawItem& item) {
    // The text serves only for comparing lists within one run, since the sprite is printed as an
    // address. The item's object is read for its name, so it must still be alive.
    std::ostringstream out;
    out << item.object->name() << " kind " << int(item.kind) << " look " << int(item.look) << " canvas "
        << item.onCanvas << " tint " << item.tint.r << "," << item.tint.g << "," << item.tint.b << ","
        << item.tint.a << " sprite " << item.sprite.get() << " text '" << item.text << "' " << item.textHeight
        << " quad";
    // Corners are written in their stored order, so the same quad with its corners turned round
    // counts as different.
    for (const engine::Vec2& c : item.quad.corners)
        out << " " << c.x << "," << c.y;
    out << " area";
    for (const engine::Vec2& c : item.area.corners)
        out << " " << c.x << "," << c.y;
    return out.str();
}

// One entry per item in list order, so comparing two results checks the drawing order as well as
// the items.
std::vector<std::string> describe(const engine::DrawList& list) {
    std::vector<std::string> out;
    for (const auto& item : list.items())
        out.push_back(describe(item));
    return out;
}

TEST(HeadlessRenderer, KeepsExactlyTheDrawListWithParticlesAndTheLooksOfControls) {
    engine::MemoryAssetSource assets;
    assets.addBlankSprite("square", 100, 100);
    engine::Engine engine;
    engine.setAssets(&assets);
    // The scene is made to be counted: one world sprite, a burst of 4 particles with no further
    // emission, an image that is not interactable, and a held image with a text child.
    ASSERT_EQ(engine.addScene("T", R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 8}]},
      {"name": "World", "components": [{"type": "SpriteRenderer", "sprite": "square"}]},
      {"name": "Effect", "components": [{"type": "ParticleSystem", "burstCount": 4, "emissionRate": 0, "lifetime": 10}]},
      {"name": "UI", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
        {"name": "Off", "position": [-200, 0, 0], "components": [{"type": "Image", "size": [200, 200]}, {"type": "Button", "interactable": false}]},
        {"name": "Held", "position": [200, 0, 0], "components": [{"type": "Image", "size": [200, 200]}, {"type": "Button"}],
         "children": [{"name": "Label", "components": [{"type": "Text", "text": "Play", "size": [200, 60]}]}]}]}
    ]})"),
              "");
    ASSERT_EQ(engine.loadSceneNow("T"), "");
    engine.step();
    engine.step();
    // Held before the list is built, because the list takes each control's look at that moment.
    engine.pointer().hold(engine.find("UI/Held")->GetComponent<engine::Button>());

    HeadlessRenderer r;
    const engine::DrawList shown = engine::DrawList::build(engine);
    r.drawList(shown);
    // Kept as text, so it can still be compared after the next drawList has replaced the
    // renderer's list.
    const std::vector<std::string> kept = describe(r.lastList());
    // Nothing has moved since the first build, so a second build from the same engine must
    // describe the same items.
    EXPECT_EQ(kept, describe(engine::DrawList::build(engine)));
    EXPECT_EQ(r.lastList().view().orthographicSize, 8);
    // Counts over the list that was handed in. The comparison above has already tied it to what
    // the renderer keeps.
    auto count = [&](auto pred) { return std::count_if(shown.items().begin(), shown.items().end(), pred); };
    EXPECT_EQ(count([](const auto& i) { return i.kind == engine::DrawItem::Kind::Particle; }), 4);
    EXPECT_EQ(count([](const auto& i) { return i.look == engine::DrawItem::Look::NotInteractable; }), 1);
    // Being held reaches the children: the image and the text below it both take the pressed look,
    // which makes 2.
    EXPECT_EQ(count([](const auto& i) { return i.look == engine::DrawItem::Look::Pressed; }), 2)
        << "the control and its label";
    EXPECT_EQ(r.framesDrawn(), 1u);
    // 1 world sprite + 4 particles + 2 images + 1 text = 8.
    EXPECT_EQ(r.itemsDrawn(), 8u);

    // The next frame replaces the last.
    engine.pointer().letGo();
    r.drawList(engine::DrawList::build(engine));
    EXPECT_EQ(describe(r.lastList()), describe(engine::DrawList::build(engine)));
    EXPECT_NE(describe(r.lastList()), kept) << "let go, the control is drawn as it is";
    EXPECT_EQ(r.framesDrawn(), 2u);
    // The count adds up over frames, 8 + 8, while lastList holds only the latest frame.
    EXPECT_EQ(r.itemsDrawn(), 16u);
}

// Input is gathered between frames and handed over by beginFrame. What the game reads stays fixed
// for the whole frame, and whatever arrives meanwhile belongs to the next one.
TEST(HeadlessInput, PressesCountForTheNextFrameOnly) {
    HeadlessInput in;
    in.pressBack();
    in.tap({10, 20});
    in.tap({30, 40});
    EXPECT_FALSE(in.backKeyDown()) << "before the frame begins";
    in.beginFrame();
    EXPECT_TRUE(in.backKeyDown());
    // Both taps are delivered, in the order they were made; a later tap does not replace an
    // earlier one.
    EXPECT_EQ(in.taps(), (std::vector<engine::ScreenPoint>{{10, 20}, {30, 40}}));
    in.tap({1, 2});
    EXPECT_EQ(in.taps().size(), 2u) << "a tap during a frame waits for the next";
    in.beginFrame();
    EXPECT_FALSE(in.backKeyDown());
    EXPECT_EQ(in.taps(), (std::vector<engine::ScreenPoint>{{1, 2}}));
    // No input came since the last beginFrame, so the new frame starts empty instead of repeating
    // the old taps.
    in.beginFrame();
    EXPECT_TRUE(in.taps().empty());
}

TEST(HeadlessInput, TheBackKeyGoesToAFullScreenAdUpAsTheFrameBeginsAsInAWindow) {
    // The overlay that is up, then who must receive the back key: the game through backKeyDown, or
    // the advert as a tap on its close part.
    struct Case {
        AdOverlay::FullScreen up;
        bool bannerShown;
        bool gameSeesIt;
        std::vector<AdOverlay::Part> adTaps;
    };
    // In the rows with a full-screen advert the key closes it and the game sees nothing. The
    // interstitial has a banner beneath and the video has none, so the banner is shown to make no
    // difference either way.
    const Case cases[] = {
        {AdOverlay::FullScreen::None, false, true, {}},
        {AdOverlay::FullScreen::None, true, true, {}}, // a banner takes no key
        {AdOverlay::FullScreen::Interstitial, true, false, {AdOverlay::Part::InterstitialClose}},
        {AdOverlay::FullScreen::RewardedVideo, false, false, {AdOverlay::Part::VideoClose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "full screen " << static_cast<int>(c.up) << ", banner " << c.bannerShown);
        HeadlessInput in;
        AdOverlay overlay;
        overlay.fullScreen = c.up;
        overlay.bannerShown = c.bannerShown;
        // The banner has a size in every case, so bannerShown alone tells whether it is up.
        overlay.bannerWidthDp = 320;
        overlay.bannerHeightDp = 50;
        in.pressBack();
        // Set after the key was pressed, yet it still decides, because the press is given to a
        // receiver only in beginFrame.
        in.setAdOverlay(overlay); // what is up when the frame begins decides
        in.beginFrame();
        EXPECT_EQ(in.backKeyDown(), c.gameSeesIt);
        EXPECT_EQ(in.adTaps(), c.adTaps);
        in.beginFrame();
        EXPECT_FALSE(in.backKeyDown());
        EXPECT_TRUE(in.adTaps().empty()) << "one press, one frame";
    }
}

TEST(HeadlessAudio, VoicesKeepTheirStateAndEveryStartIsRecorded) {
    HeadlessAudio audio;
    auto music = std::make_shared<engine::AudioClip>();
    music->name = "music";
    auto ding = std::make_shared<engine::AudioClip>();
    ding->name = "ding";

    const engine::VoiceId a = audio.createVoice(), b = audio.createVoice();
    EXPECT_NE(a, b);
    // Voice a takes a looping clip, a volume and a one-shot; voice b takes a plain clip. The calls
    // are mixed so that state leaking from one voice to the other would show below.
    audio.play(a, music, true);
    audio.setVolume(a, 0.5f);
    audio.playOneShot(a, ding, 0.5f);
    audio.setVolume(b, 7);
    audio.play(b, ding, false);
    audio.stop(a);

    ASSERT_NE(audio.voice(a), nullptr);
    // stop ends the playing but leaves the loop flag and the clip on the voice.
    EXPECT_FALSE(audio.voice(a)->playing);
    EXPECT_TRUE(audio.voice(a)->looping);
    EXPECT_EQ(audio.voice(a)->clip->name, "music") << "a one-shot does not take the voice's clip";
    EXPECT_EQ(audio.voice(b)->volume, 1) << "volume is clamped to 0..1";
    // Two plays and one one-shot make 3. Setting a volume and stopping are not starts and add
    // nothing.
    ASSERT_EQ(audio.played().size(), 3u);
    EXPECT_EQ(audio.played()[0].clip, "music");
    EXPECT_TRUE(audio.played()[0].looping);
    EXPECT_TRUE(audio.played()[1].oneShot);
    // The record holds the volume as heard: the voice's 0.5 times the one-shot's own 0.5.
    EXPECT_FLOAT_EQ(audio.played()[1].volume, 0.25f);
    EXPECT_EQ(audio.played()[2].voice, b);

    audio.destroyVoice(a);
    // A destroyed voice is answered with null, so callers must check before reading its state.
    EXPECT_EQ(audio.voice(a), nullptr);
    audio.play(a, music, true); // a dead voice plays nothing
    EXPECT_EQ(audio.played().size(), 3u);
}

TEST(HeadlessAudio, TheRecordOfStartsKeepsTheLatestOnes) {
    // Room for 2 starts, so the third pushes out the oldest.
    HeadlessAudio audio(2);
    const engine::VoiceId voice = audio.createVoice();
    for (const char* name : {"a", "b", "c"}) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = name;
        audio.playOneShot(voice, clip);
    }
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.played()[0].clip, "b");
    EXPECT_EQ(audio.played()[1].clip, "c");
    // size() tells how many are kept and added() how many there were: after a, b and c that is 2
    // and 3.
    EXPECT_EQ(audio.played().added(), 3u) << "every start is counted, kept or not";
    EXPECT_EQ(HeadlessAudio().played().capacity(), HeadlessAudio::defaultKept);
}

TEST(HeadlessApplication, PhoneScreenAndWhatTheGameAskedFor) {
    HeadlessApplication app;
    EXPECT_EQ(app.screenSize(), (engine::ScreenSize{1080, 1920}));
    EXPECT_EQ(app.orientation(), engine::Orientation::Portrait);
    EXPECT_EQ(app.packageId(), "com.tinct.game");
    EXPECT_FALSE(app.quitRequested());
    // The address is only recorded. Two different ones show that the list keeps both, in the order
    // asked.
    app.openUri("market://details?id=com.example.a");
    app.openUri("market://details?id=com.example.b");
    app.quit();
    app.setSleepTimeout(engine::SleepTimeout::NeverSleep);
    app.setTargetFrameRate(30);
    EXPECT_EQ(app.openedUris(), (std::vector<std::string>{"market://details?id=com.example.a",
                                                          "market://details?id=com.example.b"}));
    EXPECT_TRUE(app.quitRequested());
    // quitRequested is a yes or no, while this counts the calls, so a test can notice a game that
    // asks twice.
    EXPECT_EQ(app.quitRequests(), 1);
    EXPECT_EQ(app.sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(app.targetFrameRate(), 30);

    // Settings start from the phone defaults checked above, and a test changes only the fields it
    // needs.
    HeadlessApplication::Settings settings;
    settings.packageId = "com.other";
    settings.screen = {1080, 2340};
    HeadlessApplication other(settings);
    EXPECT_EQ(other.packageId(), "com.other");
    EXPECT_EQ(other.screenSize(), (engine::ScreenSize{1080, 2340}));
}

// As the desktop window does, a store link opens only for a package name: the name may come from
// the cross-promotion feed.
TEST(HeadlessApplication, AStoreLinkWithABadPackageNameIsLoggedAndNotOpened) {
    // Each name breaks the Android form, which wants at least two parts joined by dots, each
    // starting with a letter and holding only letters, digits and underscores. "com" has one part,
    // "com." has an empty second one, "1com.x" starts with a digit, and the rest carry characters
    // outside the set.
    const std::string bad[] = {"",        "com",       "com.",   "1com.x", "com.x;rm -rf ~",
                               "com/x.y", "com.x&y=1", "com.x\n"};
    for (const std::string& package : bad) {
        SCOPED_TRACE(package);
        // A new application and a new capture for each name, so one refusal cannot hide behind the
        // line of another.
        HeadlessApplication app;
        test::LogCapture log;
        app.openUri("market://details?id=" + package);
        EXPECT_TRUE(app.openedUris().empty());
        // Must stop the test when it fails, because the next line reads the first entry.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("is not a package name"), std::string::npos);
    }
    HeadlessApplication app;
    // The accepted side of the rule: an underscore and a digit are allowed inside a part.
    app.openUri("market://details?id=com.maker.other_game2");
    app.openUri("https://example.com/"); // not a store link: not the store's check
    EXPECT_EQ(app.openedUris(), (std::vector<std::string>{"market://details?id=com.maker.other_game2",
                                                          "https://example.com/"}));
}

TEST(HeadlessAndroidBridge, AnswersFromThePretendDevice) {
    HeadlessAndroidBridge bridge;
    bridge.install("com.example.installed");
    // Sets up a query that fails with this text, which is a different answer from a package that
    // is not there.
    bridge.failQueriesFor("com.example.broken", "SecurityException: denied");
    const auto installed = bridge.launchIntentForPackage("com.example.installed");
    const auto absent = bridge.launchIntentForPackage("com.example.absent");
    const auto broken = bridge.launchIntentForPackage("com.example.broken");
    EXPECT_TRUE(installed.launchable());
    EXPECT_NE(installed.text.find("com.example.installed"), std::string::npos);
    // NoIntent means the device answered and has nothing to launch; Failed means the question
    // itself went wrong. Neither is launchable, so only the outcome tells them apart.
    EXPECT_EQ(absent.outcome, LaunchIntentQuery::Outcome::NoIntent);
    EXPECT_FALSE(absent.launchable());
    EXPECT_EQ(broken.outcome, LaunchIntentQuery::Outcome::Failed);
    EXPECT_EQ(broken.text, "SecurityException: denied");
    bridge.uninstall("com.example.installed");
    EXPECT_FALSE(bridge.launchIntentForPackage("com.example.installed").launchable());
    // Three queries above and one after the uninstall. Failed and empty answers count too, while
    // install and uninstall do not.
    EXPECT_EQ(bridge.queries(), 4);
}

} // namespace
