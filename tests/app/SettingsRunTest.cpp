// The player's settings through the real binary, run after run on one data folder: the first-time
// hints come once and stay away once seen, colour-blind mode is off until switched on in the menu's
// settings panel and stays on, neither changes what a level draws, the progress store never holds a
// settings key, a folder where no lock can be taken leaves the settings file unwritten, and a run
// with no usable folder keeps its settings in memory for that run.

#include "platform/store/SqlitePreferenceStore.h"
#include "support/RunTinct.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;
using test::runTinct;

std::set<std::string> keysOf(const fs::path& file) {
    std::set<std::string> keys;
    for (const auto& [key, value] : SqlitePreferenceStore::open(file)->entries())
        keys.insert(key);
    return keys;
}

class SettingsRun : public ::testing::Test {
protected:
    test::Run script(const std::string& text, const fs::path& data, int seed = 5) {
        const fs::path file = scratch.path() / "play.tinct";
        test::writeFile(file, text);
        return runTinct({"--headless", "--seed", std::to_string(seed), "--data-dir", data.string(),
                         "--script", file.string()});
    }
    fs::path data() const { return scratch.path() / "data"; }

    test::ScratchFolder scratch;
};

// Into the level stored, once the recipe is painted and the dipping object is at rest.
const std::string intoLevel = "set-pref Accepted int 1\n"
                              "wait 2.2\n" // the play button fades in before it can be pressed
                              "press play\n"
                              "wait 2.5\n";

std::string intoLevelNumber(int level) {
    return "set-pref Level int " + std::to_string(level) + "\n" + intoLevel;
}

// The menu's settings panel, open.
const std::string openSettings = "set-pref Accepted int 1\n"
                                 "wait 2.2\n"
                                 "press settings\n"
                                 "wait 0.5\n";

TEST_F(SettingsRun, TheLevelOneHandLeadsToTheColourThenTheDipAndNeverComesBackOnceSeen) {
    // The hand points at the button of the picture's colour (with seed 5, colour 1 on button 3; the
    // bucket starts with another), then, once that colour is picked, at the dipping object; the
    // dip ends it.
    const auto first = script(intoLevel + "expect level.number == 1\n"
                                          "expect hints.hand == color3\n"
                                          "expect level.colors[3] == 1\n"
                                          "expect level.recipe[0][0] == 1\n"
                                          "press color0\n"
                                          "wait 0.3\n"
                                          "expect hints.hand == color3\n" // a wrong pick: still the colour
                                          "press color3\n"
                                          "wait 0.3\n"
                                          "expect hints.hand == dipper\n"
                                          "expect settings == {}\n" // not seen through yet
                                          "tap dipper\n"
                                          "wait 0.3\n"
                                          "expect hints.hand == null\n"
                                          "expect settings.HandHintShown == 1\n",
                              data());
    ASSERT_EQ(first.status, 0) << first.output;

    // A later run back on level 1 (the first one was left before its win counted) has no hand.
    const auto second = script(intoLevelNumber(1) + "expect level.number == 1\n"
                                                    "wait 1\n"
                                                    "expect hints.hand == null\n",
                               data());
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(keysOf(data() / "prefs.sqlite"),
              (std::set<std::string>{"Accepted", "IsFromGamePlay", "Level", "ShowRateUS"}))
        << "the progress store keeps exactly its keys";
}

TEST_F(SettingsRun, WhenTheBucketStartsWithThePicturesColourTheHandAsksStraightForTheDip) {
    // With seed 2 the recipe's colour 9 is on button 0 and the bucket starts with it, so picking it
    // would change nothing: the hand points at the dipping object at once. A wrong pick sends it
    // back to the colour, the right one on to the dip again.
    const auto run = script(intoLevel + "expect level.number == 1\n"
                                        "expect level.recipe[0][0] == 9\n"
                                        "expect level.selectedColor == 9\n"
                                        "expect level.colors[0] == 9\n"
                                        "expect hints.hand == dipper\n"
                                        "press color3\n"
                                        "wait 0.3\n"
                                        "expect hints.hand == color0\n"
                                        "press color0\n"
                                        "wait 0.3\n"
                                        "expect hints.hand == dipper\n"
                                        "tap dipper\n"
                                        "wait 0.3\n"
                                        "expect hints.hand == null\n"
                                        "expect settings.HandHintShown == 1\n",
                            data(), 2);
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(SettingsRun, AHandLeftBeforeItsDipComesBackAndAPlayerWithProgressNeverSeesIt) {
    const auto left = script(intoLevel + "expect hints.hand == color3\n", data());
    ASSERT_EQ(left.status, 0) << left.output;
    const auto again = script(intoLevel + "expect hints.hand == color3\n", data());
    EXPECT_EQ(again.status, 0) << again.output;

    fs::remove_all(data());
    const auto onwards = script(intoLevelNumber(2) + "expect level.number == 2\n"
                                                     "wait 1\n"
                                                     "expect hints.hand == null\n",
                                data());
    EXPECT_EQ(onwards.status, 0) << onwards.output;
}

TEST_F(SettingsRun, TheMaskCardShowsOnTheFirstMaskedLevelUntilTappedAwayAndThenNeverAgain) {
    const auto first =
        script(intoLevelNumber(2) + "expect hints.maskCard == true\n"
                                    "wait 3\n"
                                    "expect hints.maskCard == true\n" // it waits for the player
                                    "press hint-card\n"
                                    "frames 2\n"
                                    "expect hints.maskCard == false\n"
                                    "expect settings.MaskHintShown == 1\n"
                                    "solve\n",
               data());
    ASSERT_EQ(first.status, 0) << first.output;
    const auto second = script(intoLevel + "expect level.number == 3\n"
                                           "expect hints.maskCard == false\n",
                               data());
    EXPECT_EQ(second.status, 0) << second.output;
}

// The card holds nothing back: a press of a button beside it does its job and puts the card away.
TEST_F(SettingsRun, PlayingOnPastTheMaskCardPutsItAway) {
    const auto run = script(intoLevelNumber(4) + "expect hints.maskCard == true\n"
                                                 "press mask0\n"
                                                 "frames 2\n"
                                                 "expect level.selectedMasks != []\n"
                                                 "expect hints.maskCard == false\n"
                                                 "expect settings.MaskHintShown == 1\n",
                            data());
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(SettingsRun, ColourBlindModeIsOffUntilSwitchedOnInTheSettingsPanelAndStaysOn) {
    const auto off = script(intoLevel + "expect colorBlind.mode == false\n"
                                        "expect colorBlind.buttons == [null,null,null,null]\n"
                                        "expect colorBlind.reference[0].marks == 0\n",
                            data());
    ASSERT_EQ(off.status, 0) << off.output;

    const auto switching =
        script(openSettings + "press color-blind\n"
                              "frames 1\n"
                              "expect settings.ColorBlindMode == 1\n"
                              "expect flags.isSound == true\n" // the sound switch beside it is untouched
                              "press settings-done\n"
                              "wait 0.3\n"
                              "press play\n"
                              "wait 2.5\n"
                              "expect colorBlind.mode == true\n",
               data());
    ASSERT_EQ(switching.status, 0) << switching.output;

    const auto later = script(intoLevelNumber(12) + "expect colorBlind.mode == true\n"
                                                    "expect colorBlind.reference[0].marks > 0\n"
                                                    "expect colorBlind.reference[3].marks > 0\n"
                                                    "expect colorBlind.bucket != null\n",
                              data());
    EXPECT_EQ(later.status, 0) << later.output;
    EXPECT_EQ(keysOf(data() / "prefs.sqlite"),
              (std::set<std::string>{"Accepted", "IsFromGamePlay", "Level", "ShowRateUS"}));
    // Level 1's hand and level 12's card were left unseen through: only the mode is kept.
    EXPECT_EQ(keysOf(data() / "settings.sqlite"), std::set<std::string>{"ColorBlindMode"});
}

// The level the dump shows on the run's first `dump` line: what the generator drew.
nlohmann::json levelDrawn(const std::string& output) {
    const auto at = output.find("dump {");
    if (at == std::string::npos) return nullptr;
    const auto end = output.find('\n', at);
    const auto dump = nlohmann::json::parse(output.substr(at + 5, end - at - 5), nullptr, false);
    if (dump.is_discarded() || !dump.contains("level")) return nullptr;
    nlohmann::json level = dump["level"];
    return {{"colors", level["colors"]},
            {"masks", level["masks"]},
            {"bucket", level["bucket"]},
            {"recipe", level["recipe"]}};
}

TEST_F(SettingsRun, ColourBlindModeAndTheHintsLeaveEveryDrawOfALevelAsItWas) {
    for (const int level : {1, 4, 12}) {
        const std::string play = intoLevelNumber(level) + "wait 1\ndump\n";
        fs::remove_all(data());
        const auto plain = script(play, data()); // no settings yet: the mode off, the hints on
        ASSERT_EQ(plain.status, 0) << plain.output;
        fs::remove_all(data());
        {
            auto settings =
                SqlitePreferenceStore::open((fs::create_directories(data()), data() / "settings.sqlite"));
            settings->setMany({{"ColorBlindMode", 1}, {"HandHintShown", 1}, {"MaskHintShown", 1}});
        }
        const auto symbols = script(play + "expect colorBlind.mode == true\n", data());
        ASSERT_EQ(symbols.status, 0) << symbols.output;
        EXPECT_NE(levelDrawn(plain.output), nullptr) << plain.output;
        EXPECT_EQ(levelDrawn(symbols.output), levelDrawn(plain.output)) << "level " << level;
    }
}

// The panel's sound switch is the menu's sound toggle: both show the one switch.
TEST_F(SettingsRun, ThePanelsSoundSwitchTurnsTheMenusSoundOffAndOn) {
    const auto run = script(openSettings + "press SettingsCanvas/Panel/SoundSwitch\n"
                                           "frames 1\n"
                                           "expect flags.isSound == false\n"
                                           "expect menu.soundTint == [0.5,0.5,0.5,1.0]\n"
                                           "expect audio.playing == false\n"
                                           "press SettingsCanvas/Panel/SoundSwitch\n"
                                           "frames 1\n"
                                           "expect flags.isSound == true\n"
                                           "expect menu.soundTint == [1.0,1.0,1.0,1.0]\n"
                                           "expect audio.playing == true\n",
                            data());
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(SettingsRun, WithoutALockTheSettingsFileIsReadButNeverWritten) {
    fs::create_directories(data());
    {
        auto settings = SqlitePreferenceStore::open(data() / "settings.sqlite");
        settings->setInt("ColorBlindMode", 1);
    }
    fs::create_directory(data() / "tinct.lock");
    const auto run = script(intoLevelNumber(2) + "expect colorBlind.mode == true\n"
                                                 "press hint-card\n"
                                                 "frames 2\n"
                                                 "expect settings.MaskHintShown == 1\n", // kept in memory
                            data());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(keysOf(data() / "settings.sqlite"), std::set<std::string>{"ColorBlindMode"});
}

TEST_F(SettingsRun, WithNoUsableDataFolderTheSettingsLastForTheRun) {
    const fs::path file = scratch.path() / "file";
    test::writeFile(file, "not a folder");
    const auto run = script(openSettings + "press color-blind\n"
                                           "press settings-done\n"
                                           "wait 0.3\n"
                                           "press play\n"
                                           "wait 2.5\n"
                                           "expect colorBlind.mode == true\n"
                                           "expect hints.hand == color3\n",
                            file);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("and so do the settings"), std::string::npos) << run.output;
}

} // namespace
