/*
 * Plays a number of levels by pressing and dipping: from the menu to a level, through its dips to
 * the level-complete panel, then on to the next level. Each stage is a loop that reads the scene
 * afresh on every pass and ends at its goal, at a quit request, at a failed action or at a
 * deadline. Deadlines are in engine time, so a pass with nothing to do still runs a frame. The run
 * turns the stages' results into one printed line a level and an exit status.
 */
#include "app/AutoPlayer.h"

#include "app/DipChooser.h"
#include "app/LevelState.h"
#include "app/NameResolver.h"
#include "app/Output.h"
#include "app/Session.h"
#include "engine/Engine.h"
#include "engine/components/Button.h"
#include "flow/GameManager.h"
#include "platform/PreferenceStore.h"

#include <string>

namespace {

constexpr std::uint64_t seedSalt = 0x5eed5eed5eed5eedULL; // the player's draws differ from the game's

// A control that is on screen now, by alias.
engine::GameObject* shownControl(const char* alias) {
    Resolved r = NameResolver::resolve(alias);
    return r.object && r.object->activeInHierarchy() ? r.object : nullptr;
}

bool interactable(engine::GameObject* control) {
    auto* b = control ? control->GetComponent<engine::Button>() : nullptr;
    return b && b->interactable;
}

} // namespace

AutoPlayer::AutoPlayer(Session& session, std::uint64_t seed, double mistakes)
    : session_(session), player_(session), random_(seed ^ seedSalt), mistakes_(mistakes) {}

bool AutoPlayer::chance(double p) {
    constexpr int steps = 1000000;
    // Turns p into a threshold among a million steps: 0.25 gives 250000, and a draw below it
    // counts as a hit. With p at 0 no draw is below the threshold, so it never hits.
    return random_.range(0, steps) < static_cast<int>(p * steps);
}

bool AutoPlayer::reachLevel(double deadline) {
    while (!LevelState::read()) {
        if (session_.quitRequested() || session_.engine.time() >= deadline) return false;
        // The consent screen, where there is one, stands between the menu and the game.
        if (engine::GameObject* accept = shownControl("accept")) {
            engine::GameObject* toggle = shownControl("consent-toggle");
            // The toggle is pressed only while accept cannot be pressed and a toggle is shown. The
            // next pass looks again and presses accept once it has become interactable.
            if (!player_.press(interactable(accept) || !toggle ? *accept : *toggle)) return false;
        } else if (engine::GameObject* play = shownControl("play")) {
            if (!player_.press(*play)) return false;
        } else {
            session_.frames(1);
            continue;
        }
        player_.pause();
    }
    return true;
}

bool AutoPlayer::playLevel(double deadline) {
    while (!BuiltInPlayer::levelCompleteShown()) {
        if (session_.quitRequested() || session_.engine.time() >= deadline) return false;
        auto s = LevelState::read();
        if (!s) return false;
        auto right = DipChooser::rightDip(s->recipe, s->record, s->i);
        // Not being able to dip yet is no failure: the state is read again after a frame, and a
        // level that stays this way ends at the deadline.
        if (!right || GameManager::isGameOver || !BuiltInPlayer::readyForDip()) {
            session_.frames(1);
            continue;
        }
        // Drawn only when a dip can be made, so the number of frames spent waiting does not shift
        // the player's random sequence.
        if (!chance(mistakes_)) {
            if (!player_.dip(*right, deadline)) return false;
            continue;
        }
        if (!player_.dip(DipChooser::wrongDip(*right, s->colors, s->masks, random_), deadline)) return false;
        // About half the wrong dips are followed by a reset, and the others are left for the next
        // pass to play on from. The panel is checked after the draw so that a finished level is
        // not reset.
        if (chance(0.5) && !BuiltInPlayer::levelCompleteShown() && !player_.reset(deadline)) return false;
    }
    return true;
}

bool AutoPlayer::continueToNextLevel(double deadline) {
    // Remembers the finished level's manager. The next level counts as loaded only when this
    // reference has gone empty and a level can be read; reading alone could take the old level for
    // the new one.
    const engine::Ref<GameManager> finished = GameManager::instance;
    auto nextLevelIn = [&] { return !finished && LevelState::read().has_value(); };
    while (!nextLevelIn()) {
        if (session_.quitRequested() || session_.engine.time() >= deadline) return false;
        // Pressed again now and then, in case a press fell on the panel while it was coming in.
        if (engine::GameObject* next = shownControl("continue")) player_.press(*next);
        // Waits up to a second of game time before the next press, but not past the deadline: with
        // 99.5 on the clock and a deadline of 100 it stops at 100, not at 100.5.
        player_.waitUntil(nextLevelIn, std::min(deadline, session_.engine.time() + 1.0), "the next level");
    }
    return true;
}

int AutoPlayer::run(std::uint64_t levels) {
    if (!reachLevel(session_.engine.time() + levelTimeLimit)) {
        printLine("autoplay: no level reached within " + std::to_string(static_cast<int>(levelTimeLimit)) +
                  " s of game time");
        return 1;
    }
    for (std::uint64_t played = 0; played < levels; ++played) {
        const double start = session_.engine.time();
        auto s = LevelState::read();
        if (!s) return 1;
        const int number = s->number;
        // The printed figure is the difference from this count: 12 before the level and 17 after
        // it make 5 dips.
        const int dipsBefore = player_.dips();
        if (!playLevel(start + levelTimeLimit)) {
            printLine("level " + std::to_string(number) + " not solved within " +
                      std::to_string(static_cast<int>(levelTimeLimit)) + " s of game time" +
                      (player_.failure().empty() ? "" : ": " + player_.failure()));
            return 1;
        }
        // Read before Continue is pressed, while the solved level may still be there; afterwards
        // the recipe would be the next level's. No readable level gives 0.
        const std::size_t layers = LevelState::read() ? LevelState::read()->recipe.size() : 0;
        if (!continueToNextLevel(session_.engine.time() + levelTimeLimit)) {
            printLine("level " + std::to_string(number) + ": the next level did not load after Continue");
            return 1;
        }
        printLine("level " + std::to_string(number) + " solved: " + std::to_string(layers) + " layers, " +
                  std::to_string(player_.dips() - dipsBefore) + " dips, diamonds " +
                  std::to_string(session_.prefs.getInt("Diamonds")));
    }
    return 0;
}
