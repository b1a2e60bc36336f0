#include "app/play/AutoPlayer.h"

#include "app/play/DipChooser.h"
#include "app/play/LevelLimit.h"
#include "app/play/LevelState.h"
#include "app/play/NameResolver.h"
#include "app/play/Output.h"
#include "app/play/Session.h"
#include "engine/Engine.h"
#include "engine/components/Button.h"
#include "flow/GameManager.h"
#include "platform/PreferenceStore.h"

#include <algorithm>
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
    return random_.range(0, steps) < static_cast<int>(p * steps);
}

bool AutoPlayer::reachLevel(double deadline) {
    while (!LevelState::read()) {
        if (session_.quitRequested() || session_.engine.time() >= deadline) return false;
        // The consent screen, where there is one, stands between the menu and the game.
        if (engine::GameObject* accept = shownControl("accept")) {
            engine::GameObject* toggle = shownControl("consent-toggle");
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

std::string AutoPlayer::playLevel(double start) {
    const int dipsBefore = player_.dips();
    LevelLimit limit;
    // Each dip made buys the level more time; a player that only makes mistakes gives up at last.
    auto ranOut = [&](int dips, const std::string& waitingFor) {
        return "its time ran out" + (waitingFor.empty() ? std::string() : " waiting for " + waitingFor) +
               ": " + limit.describeTime(dips);
    };
    // A wait of the player's that failed: at the level's deadline, the level's time ran out.
    auto playerFailed = [&](int dips) {
        const std::string& waited = player_.timedOutWaitingFor();
        return waited.empty() ? player_.failure() : ranOut(dips, waited);
    };
    while (!BuiltInPlayer::levelCompleteShown()) {
        if (session_.quitRequested()) return "the game quit";
        auto s = LevelState::read();
        if (!s) return "the level left play";
        limit.layers = std::max(1, static_cast<int>(s->recipe.size()));
        const int made = player_.dips() - dipsBefore;
        if (made >= limit.maxDips()) return "gave up after " + limit.describeDips() + " without a win";
        if (session_.engine.time() >= start + limit.seconds(made)) return ranOut(made, {});
        auto right = DipChooser::rightDip(s->recipe, s->record, s->i);
        if (!right || GameManager::isGameOver || !BuiltInPlayer::readyForDip()) {
            session_.frames(1);
            continue;
        }
        const bool wrong = chance(mistakes_);
        const Layer layer = wrong ? DipChooser::wrongDip(*right, s->colors, s->masks, random_) : *right;
        // The dip under way has its own seconds to end in.
        if (!player_.dip(layer, start + limit.seconds(made + 1))) return playerFailed(made + 1);
        const int afterDip = player_.dips() - dipsBefore;
        // After a wrong dip it resets now or plays on, but at the latest once its shape holds more
        // layers than the picture, as a player who sees it can no longer match would.
        const bool resetNow = wrong && chance(0.5);
        const auto after = LevelState::read();
        const bool overfull = after && after->playerLayers > after->referenceLayers;
        if ((resetNow || overfull) && !BuiltInPlayer::levelCompleteShown() &&
            !player_.reset(start + limit.seconds(afterDip)))
            return playerFailed(afterDip);
    }
    return {};
}

bool AutoPlayer::continueToNextLevel(double deadline) {
    const engine::Ref<GameManager> finished = GameManager::instance;
    auto nextLevelIn = [&] { return !finished && LevelState::read().has_value(); };
    while (!nextLevelIn()) {
        if (session_.quitRequested() || session_.engine.time() >= deadline) return false;
        // Pressed again now and then, in case a press fell on the panel while it was coming in.
        if (engine::GameObject* next = shownControl("continue")) player_.press(*next);
        player_.waitUntil(nextLevelIn, std::min(deadline, session_.engine.time() + 1.0), "the next level");
    }
    return true;
}

int AutoPlayer::run(std::uint64_t levels) {
    const auto told = [&](const std::string& when) {
        printLine("autoplay: told to stop (Ctrl-C or a termination request) " + when);
        return 1;
    };
    if (!reachLevel(session_.engine.time() + comeInLimit)) {
        if (session_.stopRequested()) return told("before the first level");
        printLine("autoplay: no level reached within " + std::to_string(static_cast<int>(comeInLimit)) +
                  " s of game time");
        return 1;
    }
    for (std::uint64_t played = 0; played < levels; ++played) {
        auto s = LevelState::read();
        if (!s) return 1;
        const int number = s->number;
        const int dipsBefore = player_.dips();
        if (const std::string why = playLevel(session_.engine.time()); !why.empty()) {
            if (session_.stopRequested()) return told("during level " + std::to_string(number));
            printLine("level " + std::to_string(number) + " not solved: " + why);
            return 1;
        }
        const std::size_t layers = LevelState::read() ? LevelState::read()->recipe.size() : 0;
        if (!continueToNextLevel(session_.engine.time() + comeInLimit)) {
            if (session_.stopRequested()) return told("after level " + std::to_string(number));
            printLine("level " + std::to_string(number) + ": the next level did not load after Continue");
            return 1;
        }
        printLine("level " + std::to_string(number) + " solved: " + std::to_string(layers) + " layers, " +
                  std::to_string(player_.dips() - dipsBefore) + " dips, diamonds " +
                  std::to_string(session_.prefs.getInt("Diamonds")));
    }
    return 0;
}
