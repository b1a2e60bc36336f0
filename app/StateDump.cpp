/*
 * Builds one ordered JSON snapshot of a running session from live engine objects, static game
 * flags and what the session itself has recorded. StateDump::of writes the top-level keys in a
 * fixed order, with a helper for each larger section. LevelState::read decides whether there is a
 * level to describe: without one, the level, ui, shapes, hints and colorBlind keys are still
 * written, as null, so a reader finds the same keys in each scene. Helpers that search for
 * components ask Engine::current(), while scene, frame and time come from session.engine, so the
 * snapshot is coherent only when both are the same engine.
 */
#include "app/StateDump.h"

#include "ads/AppControllerAds.h"
#include "app/AudioLog.h"
#include "app/LevelState.h"
#include "app/Session.h"
#include "app/ShapeRects.h"
#include "core/Controller.h"
#include "core/LevelGenerator.h"
#include "engine/Engine.h"
#include "engine/components/Animator.h"
#include "engine/components/AudioSource.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text.h"
#include "flow/ColourSymbols.h"
#include "flow/FirstTimeHints.h"
#include "flow/GameManager.h"
#include "flow/UI_Manager.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/headless/HeadlessApplication.h"
#include "shell/AppController.h"
#include "shell/MusicManager.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

using Json = nlohmann::ordered_json;

Json colour(engine::Color c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

Json layers(const std::vector<Layer>& list) {
    Json out = Json::array();
    for (const Layer& l : list)
        out.push_back(Json::array({l[0], l[1], l[2], l[3]}));
    return out;
}

// A missing label gives null, which a reader can tell from a label whose text is empty.
Json textOf(const engine::Ref<engine::Text>& label) {
    return label ? Json(label->text) : Json(nullptr);
}

Json prefsOf(platform::PreferenceStore& prefs) {
    Json out = Json::object();
    // The visit stores each value with the type it has in the variant, not as text. The
    // init-capture gives the lambda an ordinary variable, because capturing a structured binding
    // directly is not allowed before C++20.
    for (const auto& [key, value] : prefs.entries())
        std::visit([&, k = key](const auto& v) { out[k] = v; }, value);
    return out;
}

Json levelOf(const LevelState& s) {
    return Json{{"number", s.number},
                {"colors", s.colors},
                {"masks", s.masks},
                {"bucket", s.bucket},
                {"selectedColor", s.selectedColor},
                {"selectedMasks", s.selectedMasks},
                {"recipe", layers(s.recipe)},
                {"record", layers(s.record)},
                {"i", s.i},
                {"playerLayers", s.playerLayers},
                {"referenceLayers", s.referenceLayers}};
}

// These are statics, so they can be read without a level. Each is loaded on its own, so the set is
// not one atomic picture if another thread changes a flag meanwhile.
Json flags() {
    return Json{{"isGameOver", GameManager::isGameOver},
                {"isFromLevelComplete", GameManager::isFromLevelComplete.load()},
                {"giveReward", GameManager::giveReward.load()},
                {"diamondSpawned", GameManager::diamondSpawned},
                {"watchVideoFromSkipBttn", UI_Manager::watchVideoFromSkipBttn.load()},
                {"GiveReward_SkipWatchVideo", UI_Manager::GiveReward_SkipWatchVideo.load()},
                {"isSound", AppController::isSound},
                {"isAdMobBannerShowing", AppControllerAds::isAdMobBannerShowing.load()},
                {"isAdmobIntLoading", AppControllerAds::isAdmobIntLoading.load()}};
}

// The controls that run an operation, and the objects they hand it.
struct Bound {
    // True when at least one button with the operation is active, parents included.
    bool anyShown = false;
    // Looks at the object passed to the operation, not at the button, so it can be true while the
    // button is hidden. uiOf derives noVideoShown from it.
    bool argumentShown = false;
};

// Goes through every binding of each button found, and ORs the results, so several buttons sharing
// an operation count as one control. An operation nobody binds leaves both fields false.
Bound bound(const std::string& op) {
    Bound out;
    for (engine::Button* button : engine::Engine::current().findAll<engine::Button>())
        for (const engine::Binding& b : button->onClick) {
            if (b.op != op) continue;
            out.anyShown |= button->gameObject()->activeInHierarchy();
            if (engine::GameObject* arg = b.arg.object.get()) out.argumentShown |= arg->activeInHierarchy();
        }
    return out;
}

Json skipVisible() {
    const bool video = bound("SkipBtn_WatchVideo").anyShown;
    const bool diamonds = bound("SkipBtn_SpendDiamonds").anyShown;
    // Tested first, since either single test below would otherwise hide the other button.
    if (video && diamonds) return "both";
    if (video) return "video";
    if (diamonds) return "diamonds";
    return nullptr;
}

// The live() test comes first so that an empty or destroyed reference reads as not shown and is
// never dereferenced.
bool shown(const engine::Ref<engine::GameObject>& obj) {
    return obj.live() && obj->activeInHierarchy();
}

// Without a UI_Manager the three texts are null, but the remaining entries are still worked out,
// as they depend on the manager and the button bindings alone.
Json uiOf(const GameManager& manager) {
    const UI_Manager* ui = manager.ui_Manager.get();
    bool pulsing = false;
    if (manager.resetBttn.live())
        if (auto* animator = manager.resetBttn->GetComponent<engine::Animator>())
            pulsing = animator->enabled();
    return Json{{"levelText", ui ? textOf(ui->levelNumber_GamePlay) : Json(nullptr)},
                {"gameDiamondText", ui ? textOf(ui->gameDiamondtext) : Json(nullptr)},
                {"levelCompleteDiamondText", ui ? textOf(ui->levelComplete_DiamondText) : Json(nullptr)},
                {"levelCompleteShown", shown(manager.levelComplete)},
                {"skipVisible", skipVisible()},
                {"resetPulsing", pulsing},
                {"noVideoShown",
                 bound("WatchVideo_Button").argumentShown || bound("SkipBtn_WatchVideo").argumentShown}};
}

// Describes the first UI_Manager marked as main screen, or gives null if there is none. An object
// whose soundTint is null means the menu exists but its button or image does not.
Json menuOf() {
    for (UI_Manager* ui : engine::Engine::current().findAll<UI_Manager>()) {
        if (!ui->IsMainScreen) continue;
        Json tint = nullptr;
        if (ui->onOffBttn1.live())
            if (auto* image = ui->onOffBttn1->GetComponent<engine::Image>()) tint = colour(image->color);
        return Json{{"soundTint", tint}};
    }
    return nullptr;
}

// Tenths of a logical pixel are plenty, and keep the line short.
Json rectOf(const std::optional<engine::Rect>& r) {
    if (!r) return nullptr;
    // Widened to double before rounding, so 12.34 becomes 123.4, then 123, then 12.3, and prints
    // without the extra digits a float would show once widened.
    auto tenths = [](float v) { return std::round(static_cast<double>(v) * 10) / 10; };
    return Json::array({tenths(r->x), tenths(r->y), tenths(r->w), tenths(r->h)});
}

Json shapesOf(const Controller& controller) {
    const ShapeRects rects = ShapeRects::of(controller);
    return Json{{"reference", rectOf(rects.reference)}, {"player", rectOf(rects.player)}};
}

// The alias a script would use for what the hand points at.
Json handTargetOf(const FirstTimeHints& hints, const LevelState& level) {
    const engine::GameObject* target = hints.handTarget();
    if (!target) return nullptr;
    // Known targets get short names and anything else falls back to its path. For the colour slots
    // the hand must point at the slot's first child, not the slot itself: the first child of slot
    // 2 gives "color2".
    if (target == level.controller->MainBallHolder_Parent.get()) return "dipper";
    const auto& slots = level.generator->SelectColorBtnArry;
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (slots[k] && slots[k]->child(0) == target) return "color" + std::to_string(k);
    return target->path();
}

Json hintsOf(const LevelState& level) {
    const auto all = engine::Engine::current().findAll<FirstTimeHints>();
    if (all.empty()) return nullptr;
    // Only the first instance found is reported.
    const FirstTimeHints& hints = *all.front();
    return Json{{"hand", handTargetOf(hints, level)}, {"maskCard", hints.maskCardShows()}};
}

// Null covers both a missing object and an object that shows no symbol.
Json symbolOn(const engine::GameObject* obj) {
    if (!obj) return nullptr;
    const engine::Sprite* symbol = ColourSymbols::shownOn(*obj);
    return symbol ? Json(ColourSymbols::nameOf(symbol)) : Json(nullptr);
}

// Each live layer of a shape, bottom first: its colour id as painted and the symbol it shows, and
// how many times.
Json layerSymbols(const std::vector<engine::Ref<engine::GameObject>>& layers,
                  const std::vector<engine::Color>& palette) {
    Json out = Json::array();
    for (const auto& layer : layers) {
        // Dead layers are skipped without a placeholder, so a position in the output can be lower
        // than the layer's position in the list.
        if (!layer.live()) continue;
        auto* sprite = layer->GetComponent<engine::SpriteRenderer>();
        // The id is the index of the first palette entry equal to the sprite's colour: a match on
        // the third entry gives 2. A layer with no sprite takes the end iterator and, like an
        // unknown colour, comes out as -1.
        const auto it = sprite ? std::find(palette.begin(), palette.end(), sprite->color) : palette.end();
        // Starts at 0 so that the entry has a defined count even if the call leaves it untouched.
        int marks = 0;
        const engine::Sprite* symbol = ColourSymbols::shownOn(*layer, &marks);
        out.push_back(Json{{"color", it == palette.end() ? -1 : static_cast<int>(it - palette.begin())},
                           {"symbol", symbol ? Json(ColourSymbols::nameOf(symbol)) : Json(nullptr)},
                           {"marks", marks}});
    }
    return out;
}

Json colorBlindOf(const LevelState& level) {
    const auto all = engine::Engine::current().findAll<ColourSymbols>();
    if (all.empty()) return nullptr;
    Json buttons = Json::array();
    // Uses the slot's own active state, so a hidden parent does not drop it. Skipped slots leave
    // no gap, so with slot 0 off, the first entry belongs to slot 1 and does not line up with the
    // "color" numbers of handTargetOf.
    for (const auto& slot : level.generator->SelectColorBtnArry)
        if (slot.live() && slot->activeSelf()) buttons.push_back(symbolOn(slot->child(0)));
    const LevelGenerator& g = *level.generator;
    return Json{{"mode", all.front()->on()},
                {"buttons", buttons},
                {"bucket", symbolOn(g.BucketObj.live() ? g.BucketObj.get() : nullptr)},
                {"reference", layerSymbols(level.controller->colorObjectslist_GL, g.ballLayersColorList)},
                {"player", layerSymbols(level.controller->colorObjectslist, g.ballLayersColorList)}};
}

// With no music manager or source, the five source fields are null, while the two log entries are
// still filled in.
Json audioOf(const AudioLog& log) {
    const MusicManager* music = MusicManager::instance.get();
    const engine::AudioSource* source = music ? music->audioSource.get() : nullptr;
    Json out = Json::object();
    out["clip"] = source && source->clip ? Json(source->clip->name) : Json(nullptr);
    out["looping"] = source ? Json(source->loop) : Json(nullptr);
    out["playing"] = source ? Json(source->isPlaying()) : Json(nullptr);
    out["volume"] = source ? Json(source->volume) : Json(nullptr);
    out["mute"] = source ? Json(source->mute) : Json(nullptr);
    out["musicStarts"] = log.musicStarts();
    out["oneShots"] = log.oneShots();
    return out;
}

} // namespace

nlohmann::ordered_json StateDump::of(const Session& session) {
    const engine::Engine& engine = session.engine;
    Json dump = Json::object();
    dump["scene"] = engine.activeSceneName();
    dump["sceneIndex"] = engine.activeSceneIndex();
    dump["frame"] = engine.frame();
    dump["time"] = engine.time();
    // Covers the app's own quit request only. Session::quitRequested also counts the loop's stop
    // flag, so a run can have ended while this is false.
    dump["quit"] = session.app.quitRequested();
    dump["prefs"] = prefsOf(session.prefs);
    // Read once and handed to the level helpers, so their sections all describe the same level.
    const auto level = LevelState::read();
    dump["level"] = level ? levelOf(*level) : Json(nullptr);
    dump["flags"] = flags();
    dump["ui"] = level ? uiOf(*level->manager) : Json(nullptr);
    dump["shapes"] = level ? shapesOf(*level->controller) : Json(nullptr);
    dump["menu"] = menuOf();
    dump["audio"] = audioOf(session.audio);
    dump["analytics"] = session.analytics.names();
    dump["uris"] = session.app.openedUris();
    // The settings store is optional, unlike the session's prefs, hence the null test before it is
    // dereferenced.
    platform::PreferenceStore* settings = platform::services().settings;
    dump["settings"] = settings ? prefsOf(*settings) : Json(nullptr);
    dump["hints"] = level ? hintsOf(*level) : Json(nullptr);
    dump["colorBlind"] = level ? colorBlindOf(*level) : Json(nullptr);
    return dump;
}
