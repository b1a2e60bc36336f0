/*
 * Turns a wanted layer into taps and waits, and checks in the level's state that the taps took
 * effect. solve() and dipRight() get a layer from DipChooser and hand it to dip(), which waits for
 * rest, selects colour and masks, taps, then waits for the paint and for the end. press() and
 * waitUntil() let frames pass, in which the level can change or go away, so LevelState is read
 * again after them. A failed step returns false through fail(), which keeps the reason for the
 * caller.
 */
#include "app/play/BuiltInPlayer.h"

#include "app/play/DipChooser.h"
#include "app/play/LevelState.h"
#include "app/play/NameResolver.h"
#include "app/play/Session.h"
#include "base/Log.h"
#include "core/Controller.h"
#include "engine/Engine.h"
#include "flow/GameManager.h"

#include <algorithm>

namespace {

constexpr double personPause = 0.15; // seconds between two actions

engine::GameObject* dipper() {
    GameManager* m = GameManager::instance.get();
    if (!m || !m->controller_Script) return nullptr;
    return m->controller_Script->MainBallHolder_Parent.get();
}

bool atRest(const engine::GameObject& obj) {
    return !engine::Engine::current().tweens().isBusy(obj);
}

// Slot 0 is the colour and a negative slot holds no mask, so [2, 5, -1, -1] gives {5}. Slot order
// is kept, because selectMasks() compares the order too.
std::vector<int> masksOf(const Layer& layer) {
    std::vector<int> out;
    for (std::size_t s = 1; s < 4; ++s)
        if (layer[s] >= 0) out.push_back(layer[s]);
    return out;
}

std::string describe(const Layer& l) {
    return "[" + std::to_string(l[0]) + ", " + std::to_string(l[1]) + ", " + std::to_string(l[2]) + ", " +
           std::to_string(l[3]) + "]";
}

} // namespace

BuiltInPlayer::BuiltInPlayer(Session& session) : session_(session), finger_(session.input, session.app) {}

// Returns false so that callers can fail in one statement. Clearing the timeout text keeps an
// earlier timeout from being taken for the cause of this failure.
bool BuiltInPlayer::fail(std::string why) {
    failure_ = std::move(why);
    timedOutWaitingFor_.clear();
    return false;
}

bool BuiltInPlayer::timedOut(const char* what) {
    fail(std::string("timed out waiting for ") + what);
    // Has to follow fail(), which clears this field.
    timedOutWaitingFor_ = what;
    return false;
}

void BuiltInPlayer::pause() {
    // At least one frame runs even if the pause comes to none, since a queued tap is only handled
    // in the next frame.
    session_.frames(std::max<std::uint64_t>(1, session_.framesFor(personPause)));
}

// The condition is tested first, so one that already holds succeeds even past the deadline. A stop
// is tested before a quit, so that it is reported as a stop when both are true.
bool BuiltInPlayer::waitUntil(const std::function<bool()>& condition, double deadline, const char* what) {
    while (!condition()) {
        if (session_.stopRequested()) return fail(std::string("told to stop while waiting for ") + what);
        if (session_.quitRequested()) return fail(std::string("the game quit while waiting for ") + what);
        if (session_.engine.time() >= deadline) return timedOut(what);
        session_.frames(1);
    }
    return true;
}

bool BuiltInPlayer::press(engine::GameObject& obj) {
    if (!finger_.tap(obj)) return fail("'" + obj.path() + "' is off the screen");
    pause();
    return true;
}

bool BuiltInPlayer::levelCompleteShown() {
    GameManager* m = GameManager::instance.get();
    return m && m->levelComplete.live() && m->levelComplete->activeInHierarchy();
}

bool BuiltInPlayer::readyForDip() {
    auto s = LevelState::read();
    engine::GameObject* d = dipper();
    if (!s || !d || !s->recipeReady()) return false;
    const Controller& c = *s->controller;
    // At rest means the bounce is over, and with it the release of the last dip's masks.
    return atRest(*d) && !c.IsInvoking("CompareIfMatched") && !c.IsInvoking("RemoveColor_ChildObj");
}

bool BuiltInPlayer::selectColour(int colorId) {
    auto s = LevelState::read();
    engine::GameObject* button = s ? s->colorButton(colorId) : nullptr;
    if (!button) return fail("no colour button offers colour " + std::to_string(colorId));
    if (!press(*button)) return false;
    // The press let frames pass, so the state from before it can't show whether the colour was
    // taken.
    s = LevelState::read();
    if (!s || s->selectedColor != colorId)
        return fail("pressing the button of colour " + std::to_string(colorId) + " did not select it");
    return true;
}

// Masks count as chosen only when the selection equals `wanted` in order. With {3, 5, 7} selected
// and {3, 7} wanted, the common start is {3}: 5 and 7 are pressed to deselect them, then 7 is
// pressed again to follow 3. An empty `wanted` deselects everything.
bool BuiltInPlayer::selectMasks(const std::vector<int>& wanted) {
    // A few rounds: each round deselects what breaks the wanted order, then selects the rest.
    for (int round = 0; round < 3; ++round) {
        auto s = LevelState::read();
        if (!s) return fail("the level went away while choosing masks");
        const std::vector<int>& selected = s->selectedMasks;
        if (selected == wanted) return true;
        std::size_t keep = 0;
        while (keep < selected.size() && keep < wanted.size() && selected[keep] == wanted[keep])
            ++keep;
        // Each press lets frames pass: the buttons are looked up afresh for every one.
        const std::vector<int> deselect(selected.begin() + static_cast<std::ptrdiff_t>(keep), selected.end());
        for (const int mask : deselect) {
            auto now = LevelState::read();
            engine::GameObject* button = now ? now->maskButton(mask) : nullptr;
            if (!button || !press(*button)) return fail("cannot deselect mask " + std::to_string(mask));
        }
        for (std::size_t k = keep; k < wanted.size(); ++k) {
            auto now = LevelState::read();
            engine::GameObject* button = now ? now->maskButton(wanted[k]) : nullptr;
            if (!button) return fail("no mask button offers mask " + std::to_string(wanted[k]));
            if (!press(*button)) return false;
        }
    }
    // The loop tests the selection only at the start of a round, so the result of the last round
    // is tested here.
    auto s = LevelState::read();
    if (s && s->selectedMasks == wanted) return true;
    return fail("the mask buttons did not select the masks wanted");
}

bool BuiltInPlayer::dip(const Layer& layer, double deadline) {
    if (!waitUntil(readyForDip, deadline, "the dipping object to rest")) return false;
    if (!selectColour(layer[0]) || !selectMasks(masksOf(layer))) return false;

    auto before = LevelState::read();
    engine::GameObject* d = dipper();
    if (!before || !d) return fail("the level went away before the dip");
    // Counted after the buttons are pressed and just before the tap, so that a higher count later
    // means this dip has painted.
    const std::size_t painted = before->controller->colorObjectslist.size();
    engine::log::info("player: dips ", describe(layer));
    if (!finger_.tap(*d)) return fail("the dipping object is off the screen");
    session_.frames(1);
    // The layer is painted at the bottom of the dip; then the dip must run to its end.
    auto paintedMore = [&] {
        auto s = LevelState::read();
        // A level that has left play ends the wait as well, instead of holding it until the
        // deadline.
        return !s || s->controller->colorObjectslist.size() > painted;
    };
    if (!waitUntil(paintedMore, deadline, "the dip to paint its layer")) return false;
    // Counted at the paint, so a dip that then fails to end in time is still in dips().
    ++dips_;
    // A dip that wins may bring up the panel instead of another wait for a dip, so either one ends
    // it, as does the level leaving play.
    return waitUntil([] { return readyForDip() || levelCompleteShown() || !LevelState::read(); }, deadline,
                     "the dip to end");
}

bool BuiltInPlayer::reset(double deadline) {
    if (!waitUntil(readyForDip, deadline, "the dipping object to rest before the reset")) return false;
    // Found once the wait is over: the level waited on may have been left and another loaded.
    Resolved r = NameResolver::resolve("reset");
    if (!r.object) return fail(r.error);
    if (!press(*r.object)) return false;
    auto cleared = [] {
        auto s = LevelState::read();
        return !s || (s->record.empty() && s->playerLayers == 0 && readyForDip());
    };
    return waitUntil(cleared, deadline, "the reset to clear the shape");
}

bool BuiltInPlayer::dipRight(double deadline) {
    // Waiting comes before choosing: while a check is pending, the record and i can still change,
    // and the layer chosen from them could be out of date.
    if (!waitUntil(readyForDip, deadline, "the level to wait for a dip")) return false;
    auto s = LevelState::read();
    if (!s) return fail("no level is in play");
    auto next = DipChooser::rightDip(s->recipe, s->record, s->i);
    if (!next) return fail("every layer is already matched");
    return dip(*next, deadline);
}

bool BuiltInPlayer::solve(double deadline) {
    while (!levelCompleteShown()) {
        if (session_.stopRequested()) return fail("told to stop before the level was won");
        if (session_.quitRequested()) return fail("the game quit before the level was won");
        // Goes through fail(), not timedOut(), so timedOutWaitingFor() is empty when the time runs
        // out between dips.
        if (session_.engine.time() >= deadline)
            return fail("timed out before the level-complete panel showed");
        auto s = LevelState::read();
        if (!s) return fail("no level is in play");
        // Decide only when the last dip's check has run; with every layer matched, or before
        // the recipe exists, there is nothing to dip and the level goes on by itself.
        auto next = DipChooser::rightDip(s->recipe, s->record, s->i);
        if (!next || GameManager::isGameOver || !readyForDip()) {
            session_.frames(1);
            continue;
        }
        if (!dip(*next, deadline)) return false;
    }
    return true;
}
