// What the screen says must be true in every frame the player sees, not only once the new scene's
// start steps have run: through a skip paid with diamonds and the load of the next level the
// balance reads what is left and the skip button is the one taken, then the next level's; the
// sound switch of the settings panel, its glyph and the menu's sound button agree in every frame
// of toggling it and of the menu's load. Each check reads the scene after a whole frame, as it
// is drawn.

#include "app/play/Finger.h"
#include "app/play/LevelState.h"
#include "core/Progress.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Text.h"
#include "flow/SettingsPanel.h"
#include "flow/SkipButtonScript.h"
#include "flow/UI_Manager.h"
#include "shell/AppController.h"
#include "shell/SoundIcon.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <class T> T* first(engine::Engine& engine) {
    for (T* c : engine.findAll<T>())
        if (!c->isDestroyed()) return c;
    return nullptr;
}

// The game-play screen's balance label, as drawn.
std::string playBalance(engine::Engine& engine) {
    for (UI_Manager* ui : engine.findAll<UI_Manager>())
        if (ui->IsgamePlayScreen && ui->gameDiamondtext) return ui->gameDiamondtext->text;
    return "(none)";
}

struct SkipShown {
    bool video = false, diamonds = false, pressable = false;
};

SkipShown skipShown(engine::Engine& engine) {
    SkipShown out;
    SkipButtonScript* skips = first<SkipButtonScript>(engine);
    if (!skips) return out;
    engine::GameObject* video = skips->gameObject()->child(0);
    engine::GameObject* diamonds = skips->gameObject()->child(1);
    out.video = video->activeInHierarchy();
    out.diamonds = diamonds->activeInHierarchy();
    engine::GameObject* shown = out.video ? video : diamonds;
    out.pressable = shown->GetComponent<engine::Button>()->interactable;
    return out;
}

class SkipFrames : public testing::TestWithParam<int> {};

TEST_P(SkipFrames, TheBalanceLeftAndTheSkipTakenShowInEveryFrameUntilTheNextLevelShowsItsOwn) {
    const int balance = GetParam(), left = balance - 200;
    test::HeadlessGame game;
    game.startLevel(1, balance);
    for (int k = 0; k < 90; ++k)
        game.loop.stepFrame();
    ASSERT_EQ(playBalance(game.engine), std::to_string(balance));
    ASSERT_TRUE(skipShown(game.engine).diamonds);

    first<UI_Manager>(game.engine)->SkipBtn_SpendDiamonds(); // as its button does
    ASSERT_EQ(Progress::Diamonds(), left);
    ASSERT_EQ(Progress::Level(), 2);
    const bool nextOffersDiamonds = left >= 200;
    bool reloaded = false;
    for (int frame = 1; frame <= 120; ++frame) {
        game.loop.stepFrame();
        const auto level = LevelState::read();
        reloaded = reloaded || (level && level->number == 2);
        EXPECT_EQ(playBalance(game.engine), std::to_string(left)) << "frame " << frame;
        const SkipShown skip = skipShown(game.engine);
        EXPECT_NE(skip.video, skip.diamonds) << "one skip button, frame " << frame;
        if (!reloaded) {
            EXPECT_TRUE(skip.diamonds) << "the skip taken stays, frame " << frame;
            EXPECT_FALSE(skip.pressable) << "and looks used, frame " << frame;
        } else {
            EXPECT_EQ(skip.diamonds, nextOffersDiamonds) << "the next level's own offer, frame " << frame;
        }
    }
    EXPECT_TRUE(reloaded) << "the next level came";
}

INSTANTIATE_TEST_SUITE_P(Balances, SkipFrames, testing::Values(200, 350, 400, 999));

// The sound as the menu's button, its glyph, the settings panel's glyph and its switch show it.
struct SoundShown {
    bool buttonWhite, buttonGlyphOn, panelGlyphOn, panelSwitchOn;
};

SoundShown soundShown(engine::Engine& engine) {
    SoundShown out{};
    UI_Manager* ui = first<UI_Manager>(engine);
    out.buttonWhite = ui->onOffBttn1->GetComponent<engine::Image>()->color.r == 1.0f;
    int glyphs = 0;
    for (SoundIcon* glyph : engine.findAll<SoundIcon>()) {
        const bool on = glyph->gameObject()->GetComponent<engine::Image>()->sprite == glyph->onSprite;
        (glyph->gameObject()->parent() == ui->onOffBttn1.get() ? out.buttonGlyphOn : out.panelGlyphOn) = on;
        ++glyphs;
    }
    EXPECT_EQ(glyphs, 2) << "the button's glyph and the panel's";
    SettingsPanel* panel = first<SettingsPanel>(engine);
    out.panelSwitchOn = panel->soundSwitch->sprite == panel->switchOn;
    return out;
}

void expectSound(engine::Engine& engine, bool on, const std::string& when) {
    const SoundShown s = soundShown(engine);
    EXPECT_EQ(s.buttonWhite, on) << when;
    EXPECT_EQ(s.buttonGlyphOn, on) << when;
    if (first<SettingsPanel>(engine)->shows()) {
        EXPECT_EQ(s.panelGlyphOn, on) << when;
    }
}

TEST(SoundFrames, ThePanelsSwitchAndGlyphAndTheMenusButtonShowOneStateInEveryFrame) {
    test::HeadlessGame game;
    game.prefs->setInt("Accepted", 1);
    game.startGame("MainMenu");
    ASSERT_TRUE(AppController::isSound) << "every launch starts with sound on";
    Finger finger(game.input, game.app);
    for (int k = 0; k < 150; ++k)
        game.loop.stepFrame();
    SettingsPanel* panel = first<SettingsPanel>(game.engine);
    panel->OpenSettings();
    for (int k = 0; k < 40; ++k)
        game.loop.stepFrame();
    for (bool on : {false, true, false}) {
        ASSERT_TRUE(finger.tap(*panel->soundSwitch->gameObject()));
        for (int frame = 1; frame <= 10; ++frame) {
            game.loop.stepFrame();
            const std::string when = std::string(on ? "on" : "off") + ", frame " + std::to_string(frame);
            ASSERT_EQ(AppController::isSound, on) << when;
            expectSound(game.engine, on, when);
            EXPECT_EQ(soundShown(game.engine).panelSwitchOn, on) << when;
        }
    }
    // Off, the menu loaded again (back from a level): off from its first frame on, and the
    // panel's glyph from the panel's first frame on.
    game.engine.LoadScene("MainMenu");
    for (int frame = 1; frame <= 5; ++frame) {
        game.loop.stepFrame();
        expectSound(game.engine, false, "the menu again, frame " + std::to_string(frame));
    }
    first<SettingsPanel>(game.engine)->OpenSettings();
    expectSound(game.engine, false, "the panel opened again");
}

} // namespace
