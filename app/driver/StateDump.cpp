/*
 * Gathers a snapshot of a running session into one JSON object, with a helper building each larger
 * section. The helpers draw on the game's static fields, on the level state, and on scans of the
 * scene for components and button bindings. The level state is read once and decides whether the
 * sections about game play are filled or null. Something absent usually becomes null, an empty
 * list or false instead of a missing key, so a script can address the same paths in any scene.
 */
#include "app/driver/StateDump.h"

#include "ads/AppControllerAds.h"
#include "ads/CP_AdsManager.h"
#include "app/driver/ShapeRects.h"
#include "app/play/AudioLog.h"
#include "app/play/LevelState.h"
#include "app/play/Session.h"
#include "core/Controller.h"
#include "core/DipVerdictCue.h"
#include "core/LevelGenerator.h"
#include "core/ProgressDots.h"
#include "core/SelectionMarks.h"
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
#include "flow/MenuProgress.h"
#include "flow/SettingsPanel.h"
#include "flow/UI_Manager.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/http/DownloadLog.h"
#include "shell/AppController.h"
#include "shell/MusicManager.h"
#include "shell/SoundIcon.h"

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

// Null means there is no label; a label that exists but says nothing gives an empty text, so a
// script can tell the two apart.
Json textOf(const engine::Ref<engine::Text>& label) {
    return label ? Json(label->text) : Json(nullptr);
}

Json prefsOf(platform::PreferenceStore& prefs) {
    Json out = Json::object();
    // The generic lambda assigns each stored alternative in its own type, so a number stays a JSON
    // number and does not turn into text. The key is captured by copy under a new name because a
    // structured binding cannot portably be captured by reference.
    for (const auto& [key, value] : prefs.entries())
        std::visit([&, k = key](const auto& v) { out[k] = v; }, value);
    return out;
}

Json levelOf(const LevelState& s) {
    // A braced list in which every element is a pair starting with a string becomes a JSON object,
    // not an array. An element of any other form added here would turn the whole value into an
    // array.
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

// These are static members, so they can be read in any scene, with no live manager needed.
Json flags() {
    return Json{{"isGameOver", GameManager::isGameOver},
                {"isFromLevelComplete", GameManager::isFromLevelComplete},
                {"giveReward", GameManager::giveReward},
                {"diamondSpawned", GameManager::diamondSpawned},
                {"watchVideoFromSkipBttn", UI_Manager::watchVideoFromSkipBttn},
                {"GiveReward_SkipWatchVideo", UI_Manager::GiveReward_SkipWatchVideo},
                {"isSound", AppController::isSound},
                {"isAdMobBannerShowing", AppControllerAds::isAdMobBannerShowing},
                {"isAdmobIntLoading", AppControllerAds::isAdmobIntLoading}};
}

Json cpOf() {
    using CP = CP_AdsManager;
    // A display that has been destroyed counts as absent. The lists, counts and ready marks below
    // are static and are reported all the same; the two panel keys and rateUsShown need the
    // object.
    const CP* display = CP::cp.live() ? CP::cp.get() : nullptr;
    // Panels are found by their position among the display's children: index 2 for the
    // interstitial, index 1 for the banner. Reordering those children would make the keys report
    // on other objects.
    auto childShown = [display](std::size_t k) {
        const engine::GameObject* panel = display ? display->gameObject()->child(k) : nullptr;
        return panel ? Json(panel->activeInHierarchy()) : Json(nullptr);
    };
    return Json{{"interstitialPackages", CP::interstitialPackages},
                {"bgColorsList", CP::bgColorsList},
                {"pictures", CP::interstitalLinks.size()},
                {"bannerPackages", CP::bannerPackages},
                {"bannerLinks", CP::bannerLinks},
                {"totalInterstitialLinks", CP::totalInterstitialLinks},
                {"totalBannerLinks", CP::totalBannerLinks},
                {"linkNumber", CP::linkNumber},
                {"bannerlinkNumber", CP::bannerlinkNumber},
                {"bannerShownID", CP::bannerShownID},
                {"BannerFirstTime", CP::BannerFirstTime},
                {"interstitialReady", CP::LoadedInst != nullptr},
                {"bannerReady", CP::LoadedBanner != nullptr},
                {"InterstitialShowed", CP::InterstitialShowed},
                {"BannerShowed", CP::BannerShowed},
                {"interstitialPanel", childShown(2)},
                {"bannerPanel", childShown(1)},
                {"rateUsShown", display && display->rateUsDB.live()
                                    ? Json(display->rateUsDB->activeInHierarchy())
                                    : Json(nullptr)}};
}

// The controls that run an operation, and the objects they hand it.
struct Bound {
    // Set when at least one button bound to the operation is active together with all its parents.
    bool anyShown = false;
    // Set when at least one object passed to the operation is active, whether or not the button
    // passing it is.
    bool argumentShown = false;
};

// Finds controls by what they do instead of by object name, so renaming a button in the scene does
// not affect the dump. Results from several matching buttons are combined with OR; with no match
// both fields stay false.
Bound bound(const std::string& op) {
    Bound out;
    for (engine::Button* button : engine::Engine::current().findAll<engine::Button>())
        for (const engine::Binding& b : button->onClick) {
            if (b.op != op) continue;
            out.anyShown |= button->gameObject()->activeInHierarchy();
            // The argument is checked apart from the button, because a notice can be on the screen
            // while the button that opens it is hidden.
            if (engine::GameObject* arg = b.arg.object.get()) out.argumentShown |= arg->activeInHierarchy();
        }
    return out;
}

// Both flags are worked out before any answer is given, and "both" is tested first: testing video
// alone first would report "video" even with the diamonds button beside it.
Json skipVisible() {
    const bool video = bound("SkipBtn_WatchVideo").anyShown;
    const bool diamonds = bound("SkipBtn_SpendDiamonds").anyShown;
    if (video && diamonds) return "both";
    if (video) return "video";
    if (diamonds) return "diamonds";
    return nullptr;
}

// An unset or destroyed object reads as false, not null. An object that is itself switched on
// still reads as false under a parent that is off.
bool shown(const engine::Ref<engine::GameObject>& obj) {
    return obj.live() && obj->activeInHierarchy();
}

// Reports the button's interactable flag alone, so a button on a hidden panel can still read true.
// Null means there is no object, or no Button on it.
Json pressable(const engine::Ref<engine::GameObject>& obj) {
    if (!obj.live()) return nullptr;
    const auto* button = obj->GetComponent<engine::Button>();
    return button ? Json(button->interactable) : Json(nullptr);
}

// The first live component of a class in the scene; null when there is none.
template <class T> const T* first() {
    for (T* c : engine::Engine::current().findAll<T>())
        if (!c->isDestroyed()) return c;
    return nullptr;
}

// The words a shown control says: its own texts and its children's, in hierarchy order.
std::string wordsOf(const engine::GameObject& control) {
    // Looks one level deep: the control itself, then its direct children, but not their children.
    // A control saying "Skip" with a child saying "20" gives "Skip 20"; hidden and blank texts add
    // neither words nor spaces.
    std::string out;
    auto add = [&](const engine::GameObject& obj) {
        if (auto* text = obj.GetComponent<engine::Text>();
            text && obj.activeInHierarchy() && !text->text.empty())
            out += (out.empty() ? "" : " ") + text->text;
    };
    add(control);
    for (std::size_t k = 0; k < control.childCount(); ++k)
        if (const engine::GameObject* child = control.child(k)) add(*child);
    return out;
}

// The operation is the outer loop, so the words of video buttons come before those of diamond
// buttons whatever their order in the scene. One entry is added for each matching binding.
Json skipWords() {
    Json out = Json::array();
    for (const char* op : {"SkipBtn_WatchVideo", "SkipBtn_SpendDiamonds"})
        for (engine::Button* button : engine::Engine::current().findAll<engine::Button>())
            for (const engine::Binding& b : button->onClick)
                if (b.op == op && button->gameObject()->activeInHierarchy())
                    out.push_back(wordsOf(*button->gameObject()));
    return out;
}

// What the game shows of the player's choices and progress.
void cuesOf(Json& ui) {
    const SelectionMarks* marks = first<SelectionMarks>();
    // Any negative slot stands for no ring, which also covers a scene without SelectionMarks; slot
    // 0 is a real slot and must not be taken for none.
    const int ringed = marks ? marks->ringedColorSlot() : -1;
    ui["colorRing"] = ringed >= 0 ? Json(ringed) : Json(nullptr);
    // Without marks this is an empty array, so the key keeps its type.
    ui["masksLit"] = marks ? Json(marks->litMaskSlots()) : Json::array();
    const ProgressDots* dots = first<ProgressDots>();
    ui["dots"] = Json{{"shown", dots ? dots->shownCount() : 0}, {"filled", dots ? dots->filledCount() : 0}};
    const DipVerdictCue* cue = first<DipVerdictCue>();
    ui["notQuiteShown"] = cue && cue->notQuiteShown();
    const std::string outline = cue ? cue->outlineShowing() : std::string();
    ui["outlineCue"] = outline.empty() ? Json(nullptr) : Json(outline);
    ui["skipWords"] = skipWords();
}

Json uiOf(const GameManager& manager) {
    // The UI manager can be missing while the game manager exists, so each text taken from it is
    // guarded separately and falls back to null.
    const UI_Manager* ui = manager.ui_Manager.get();
    // Pulsing is read off the reset button's Animator being enabled; with no button or no Animator
    // it stays false.
    bool pulsing = false;
    if (manager.resetBttn.live())
        if (auto* animator = manager.resetBttn->GetComponent<engine::Animator>())
            pulsing = animator->enabled();
    // noVideoShown looks at the objects handed to the two watch-video operations, since the notice
    // is known here only as their argument. videoClosedShown is true if either the manager's
    // notice or the UI manager's is up.
    Json out{
        {"levelText", ui ? textOf(ui->levelNumber_GamePlay) : Json(nullptr)},
        {"gameDiamondText", ui ? textOf(ui->gameDiamondtext) : Json(nullptr)},
        {"levelCompleteDiamondText", ui ? textOf(ui->levelComplete_DiamondText) : Json(nullptr)},
        {"levelCompleteShown", shown(manager.levelComplete)},
        {"skipVisible", skipVisible()},
        {"resetPulsing", pulsing},
        {"noVideoShown",
         bound("WatchVideo_Button").argumentShown || bound("SkipBtn_WatchVideo").argumentShown},
        {"videoClosedShown", shown(manager.videoClosedNotice) || (ui && shown(ui->skipVideoClosedNotice))},
        {"watchVideoPressable", pressable(manager.watchVideoBttn)}};
    // Runs last so that its keys follow the ones above in the ordered object.
    cuesOf(out);
    return out;
}

// A UI_Manager counts only if it is marked as the main screen; the first such one supplies the
// whole section, and null is returned when there is none.
Json menuOf() {
    for (UI_Manager* ui : engine::Engine::current().findAll<UI_Manager>()) {
        if (!ui->IsMainScreen) continue;
        Json tint = nullptr, icon = nullptr, panelIcon = nullptr, panelSwitch = nullptr;
        if (ui->onOffBttn1.live())
            if (auto* image = ui->onOffBttn1->GetComponent<engine::Image>()) tint = colour(image->color);
        // The sound button's glyph, and the settings panel's beside its switch.
        for (const SoundIcon* glyph : engine::Engine::current().findAll<SoundIcon>()) {
            // A glyph whose direct parent is the sound button is that button's icon; any other
            // SoundIcon is taken as the settings panel's. Putting an extra object between button
            // and glyph would move its name to panelSoundIcon.
            const bool onButton =
                ui->onOffBttn1.live() && glyph->gameObject()->parent() == ui->onOffBttn1.get();
            if (auto* image = glyph->gameObject()->GetComponent<engine::Image>(); image && image->sprite)
                (onButton ? icon : panelIcon) = image->sprite->name;
        }
        if (const SettingsPanel* panel = first<SettingsPanel>(); panel && panel->soundSwitch.live())
            if (const auto& sprite = panel->soundSwitch->sprite) panelSwitch = sprite->name;
        const MenuProgress* progress = first<MenuProgress>();
        // Taking a pointer to member lets both labels share one check for a missing MenuProgress.
        auto label = [&](engine::Ref<engine::Text> MenuProgress::*field) {
            return progress ? textOf(progress->*field) : Json(nullptr);
        };
        return Json{{"soundTint", tint},
                    {"soundIcon", icon},
                    {"panelSoundIcon", panelIcon},
                    {"panelSoundSwitch", panelSwitch},
                    {"levelText", label(&MenuProgress::levelText)},
                    {"diamondText", label(&MenuProgress::diamondText)}};
    }
    return nullptr;
}

// Tenths of a logical pixel are plenty, and keep the line short.
Json rectOf(const std::optional<engine::Rect>& r) {
    if (!r) return nullptr;
    // Widening to double before rounding keeps float noise out of the JSON: 12.34 becomes 123.4,
    // then 123, then 12.3, where a float would print as something like 12.300000190734863.
    auto tenths = [](float v) { return std::round(static_cast<double>(v) * 10) / 10; };
    return Json::array({tenths(r->x), tenths(r->y), tenths(r->w), tenths(r->h)});
}

Json shapesOf(const Controller& controller) {
    // Each rectangle can be null by itself, when its holder, template or sprite is missing.
    const ShapeRects rects = ShapeRects::of(controller);
    return Json{{"reference", rectOf(rects.reference)}, {"player", rectOf(rects.player)}};
}

// The alias a script would use for what the hand points at.
Json handTargetOf(const FirstTimeHints& hints, const LevelState& level) {
    const engine::GameObject* target = hints.handTarget();
    if (!target) return nullptr;
    // The dipper is compared by identity with the holder's parent object, so the hand must point
    // at exactly that object to get this alias.
    if (target == level.controller->MainBallHolder_Parent.get()) return "dipper";
    const auto& slots = level.generator->SelectColorBtnArry;
    // The hand points at a slot's first child, not at the slot itself. If the target is the first
    // child of slot 2, the alias is "color2".
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (slots[k] && slots[k]->child(0) == target) return "color" + std::to_string(k);
    // A target with no alias is still named, by its path in the scene.
    return target->path();
}

Json hintsOf(const LevelState& level) {
    const auto all = engine::Engine::current().findAll<FirstTimeHints>();
    if (all.empty()) return nullptr;
    const FirstTimeHints& hints = *all.front();
    return Json{{"hand", handTargetOf(hints, level)}, {"maskCard", hints.maskCardShows()}};
}

// Gives null both for a missing object and for one that shows no symbol, so callers can pass a
// child or bucket that may not be there.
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
        // Destroyed layers are left out, so a position in the output can be lower than the layer's
        // index in the list.
        if (!layer.live()) continue;
        auto* sprite = layer->GetComponent<engine::SpriteRenderer>();
        // The id is recovered by looking up the painted colour in the palette with exact equality:
        // a sprite equal to entry 2 gives 2. If two entries were equal, the lower index would be
        // reported. A layer without a SpriteRenderer gives -1.
        const auto it = sprite ? std::find(palette.begin(), palette.end(), sprite->color) : palette.end();
        // Filled through the pointer passed to shownOn; starting at 0 gives it a value for a layer
        // with no symbol.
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
    // Slots that are switched off are skipped, so positions here are not slot numbers: with slot 1
    // off, slot 2 appears at position 1. The symbol is looked for on the slot's first child, the
    // same object the hand points at.
    for (const auto& slot : level.generator->SelectColorBtnArry)
        if (slot.live() && slot->activeSelf()) buttons.push_back(symbolOn(slot->child(0)));
    // The generator's ballLayersColorList serves as the palette for both shapes, so their colour
    // ids can be compared directly.
    const LevelGenerator& g = *level.generator;
    return Json{{"mode", all.front()->on()},
                {"patterns", level.controller->patternedLayers},
                {"buttons", buttons},
                {"bucket", symbolOn(g.BucketObj.live() ? g.BucketObj.get() : nullptr)},
                {"reference", layerSymbols(level.controller->colorObjectslist_GL, g.ballLayersColorList)},
                {"player", layerSymbols(level.controller->colorObjectslist, g.ballLayersColorList)}};
}

Json audioOf(const AudioLog& log) {
    // Only the source's own fields depend on the music player; the two lists come from the run's
    // log and are filled even without one.
    const MusicManager* music = MusicManager::instance.get();
    const engine::AudioSource* source = music ? music->audioSource.get() : nullptr;
    Json out = Json::object();
    out["clip"] = source && source->clip ? Json(source->clip->name) : Json(nullptr);
    out["looping"] = source ? Json(source->loop) : Json(nullptr);
    out["playing"] = source ? Json(source->isPlaying()) : Json(nullptr);
    out["volume"] = source ? Json(source->volume) : Json(nullptr);
    out["mute"] = source ? Json(source->mute) : Json(nullptr);
    out["musicStarts"] = log.musicStarts().items();
    out["oneShots"] = log.oneShots().items();
    return out;
}

Json adsOf(const platform::SimulatedAdNetwork* network) {
    if (!network) return nullptr;
    // The screen state is taken once, so the three formats and the consent flag all describe the
    // same moment.
    const platform::SimulatedAdScreen s = network->screen();
    auto format = [](const platform::SimulatedAdScreen::Format& f) {
        return Json{{"loaded", f.loaded}, {"showing", f.showing}};
    };
    return Json{{"banner", format(s.banner)},
                {"interstitial", format(s.interstitial)},
                {"rewarded", format(s.rewarded)},
                {"consent", s.mediationConsent ? Json(*s.mediationConsent) : Json(nullptr)},
                {"asked", network->asked()}};
}

// Without a log this gives an empty array, unlike the ads section, which becomes null without its
// network.
Json downloadsOf(platform::DownloadLog* log) {
    Json out = Json::array();
    if (log)
        for (const auto& e : log->entries())
            out.push_back(Json{{"url", e.url}, {"outcome", e.outcome}});
    return out;
}

} // namespace

nlohmann::ordered_json StateDump::of(const Session& session) {
    const engine::Engine& engine = session.engine;
    // Keys come out in the order they are assigned below, so moving a line changes the layout of
    // every dump.
    Json dump = Json::object();
    dump["scene"] = engine.activeSceneName();
    dump["sceneIndex"] = engine.activeSceneIndex();
    dump["frame"] = engine.frame();
    dump["time"] = engine.time();
    dump["quit"] = session.app.quitRequested();
    dump["prefs"] = prefsOf(session.prefs);
    // Read once and shared by all the sections about game play, so they describe the same level.
    // The helpers dereference its manager, controller and generator without checking, relying on a
    // level that was read having all three.
    const auto level = LevelState::read();
    dump["level"] = level ? levelOf(*level) : Json(nullptr);
    dump["flags"] = flags();
    dump["cp"] = cpOf();
    dump["ui"] = level ? uiOf(*level->manager) : Json(nullptr);
    dump["shapes"] = level ? shapesOf(*level->controller) : Json(nullptr);
    // Does not depend on the level: menuOf decides by itself whether the main menu is there.
    dump["menu"] = menuOf();
    dump["audio"] = audioOf(session.audio);
    dump["ads"] = adsOf(session.ads);
    dump["analytics"] = session.analytics.names();
    dump["uris"] = session.app.openedUris();
    dump["downloads"] = downloadsOf(session.http);
    // The settings store is separate from the session's preferences and may not be set, hence the
    // null check.
    platform::PreferenceStore* settings = platform::services().settings;
    dump["settings"] = settings ? prefsOf(*settings) : Json(nullptr);
    dump["hints"] = level ? hintsOf(*level) : Json(nullptr);
    dump["colorBlind"] = level ? colorBlindOf(*level) : Json(nullptr);
    return dump;
}
