/*
 * Runs the game inside a browser page. start() gathers the stores, window, engine, first scene and
 * loops in one Parts object and gives null if the window, the build list or the scene fails. After
 * that each turn() runs one turn of the windowed loop until the game stops, and end() writes the
 * stores out once, from turn() or from the destructor. The callbacks keep a raw pointer to Parts,
 * which stays valid when ownership moves into the BrowserRun because Parts lives on the heap. The
 * JSON methods report the run's state to a browser test.
 */
#include "app/web/BrowserRun.h"
#include "app/web/FrameLog.h"

#include "app/driver/MemoryUse.h"
#include "app/driver/StateDump.h"
#include "app/play/AudioLog.h"
#include "app/play/BuiltInPlayer.h"
#include "app/play/Finger.h"
#include "app/play/GameLoop.h"
#include "app/play/NameResolver.h"
#include "app/play/Session.h"
#include "app/program/AdNetworkSettings.h"
#include "app/program/ContentCheck.h"
#include "app/program/ContentFolders.h"
#include "app/program/GameComponents.h"
#include "app/program/ScenesAhead.h"
#include "app/program/WindowedLoop.h"

#include "ads/FetchAdsData.h"
#include "base/Log.h"
#include "base/OutsideText.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneFile.h"
#include "engine/ScreenMapping.h"
#include "platform/Services.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/http/DownloadLog.h"
#include "platform/sdl/SdlDevices.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/PageFeed.h"
#include "platform/web/WebAndroidBridge.h"
#include "platform/web/WebPreferenceStore.h"

#include <emscripten/eventloop.h>

#include <charconv>
#include <chrono>

namespace {

// Where the page's packed files are (the web build's --preload-file).
const ContentFolders pageContent{"/game/scenes", "/game/assets"};

std::uint64_t seedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The page's ?seed=N (a run that repeats another, as the desktop's --seed), else the clock's.
std::uint64_t seedOfPage() {
    const std::string asked = platform::BrowserPage::addressParameter("seed");
    if (asked.empty()) return seedFromClock();
    std::uint64_t seed = 0;
    // Accepts the text only if all of it is one number that fits 64 bits. For "12x" the parse
    // yields 12 but stops at the x, short of the end, so the clock's seed is used; "-1" and a
    // number too large fail with an error instead.
    const auto [end, error] = std::from_chars(asked.data(), asked.data() + asked.size(), seed);
    if (error == std::errc() && end == asked.data() + asked.size()) return seed;
    engine::log::info("web: the page's seed ", engine::outsideText(asked),
                      " is no whole number; the clock gives one");
    return seedFromClock();
}

} // namespace

// Members are destroyed in reverse order, so the session and loops go before the engine, and the
// engine before the window, assets and stores it uses. Keep that order when adding one.
struct BrowserRun::Parts {
    // Both stores take the negated flag: a page without the progress lock opens them read-only.
    explicit Parts(bool writable)
        : prefs("progress", !writable), settings("settings", !writable), assets(pageContent.assets),
          ads(adNetworkSettings(Options{})) {}

    platform::WebPreferenceStore prefs, settings;
    platform::FolderAssetSource assets;
    std::unique_ptr<platform::SdlDevices> window;
    // The driver's devices, which the dump reads (the page plays through the window's).
    platform::HeadlessApplication app;
    platform::HeadlessInput input;
    platform::JsonlAnalytics analytics;
    platform::WebAndroidBridge android;
    platform::FetchHttpClient http;
    // Declared after the client because it is built on a reference to it.
    platform::DownloadLog downloads{http}; // what the game asks of the client, for the dump
    platform::SimulatedAdNetwork ads;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<GameLoop> loop;
    std::unique_ptr<WindowedLoop> windowed;
    std::unique_ptr<FrameLog> frameLog;
    AudioLog audioLog;
    std::unique_ptr<ScenesAhead> scenesAhead;
    std::unique_ptr<Session> session;
};

std::unique_ptr<BrowserRun> BrowserRun::start() {
    namespace log = engine::log;
    const bool writable = platform::BrowserPage::holdsProgressLock();
    if (!writable) log::info("web: the game is open in another tab of this site; this one saves nothing");
    auto parts = std::make_unique<Parts>(writable);

    platform::SdlDevices::Settings settings;
    // Captures the asset source by reference; it is declared before the window in Parts, so it is
    // still there while the window's audio can ask for a clip.
    settings.clipFiles = [&assets = parts->assets](const std::string& clip) { return assets.clipFile(clip); };
    // The sound device stays closed until WindowedLoop opens it after the first picture.
    settings.soundLater = true;
    std::string error;
    parts->window = platform::SdlDevices::open(std::move(settings), error);
    if (!parts->window) {
        log::info("web: cannot draw on the page: ", error);
        return nullptr;
    }

    auto& s = platform::services();
    // Filled before the first scene loads, so that game code can find its services from the start.
    s = platform::Services{};
    s.prefs = &parts->prefs;
    s.settings = &parts->settings;
    s.analytics = &parts->analytics;
    s.android = &parts->android;
    s.ads = &parts->ads;
    s.http = &parts->downloads;
    FetchAdsData::addressGivenByProgram = platform::PageFeed::mainDocument();

    auto& w = *parts->window;
    // The engine plays through the window's devices; the headless application and input in Parts
    // go to the session only.
    parts->engine =
        std::make_unique<engine::Engine>(engine::Ports{&w.app(), &w.audio(), &w.input(), &w.renderer()});
    auto& engine = *parts->engine;
    // The scene's components are made from these classes, so they are registered before any scene
    // loads.
    registerGameComponents(engine::classes());
    const std::uint64_t seed = seedOfPage();
    engine.random().seed(seed);
    // Effects draw from a generator of their own, so they do not shift the game's random numbers.
    // The XOR with a nonzero constant makes its seed differ from the game's, while both still
    // follow from the one logged seed.
    engine.effectsRandom().seed(seed ^ 0x9e3779b97f4a7c15ull);
    log::info("seed: ", seed);

    std::vector<std::string> buildList = engine::readBuildList(pageContent.scenes, error);
    // An empty list counts as failure, which also keeps the front() below valid.
    if (buildList.empty()) {
        log::info("scene: ", error);
        return nullptr;
    }
    engine.setAssets(&parts->assets);
    engine.setSceneFolder(pageContent.scenes, buildList);
    if (error = engine.loadSceneNow(buildList.front()); !error.empty()) {
        log::info(error);
        return nullptr;
    }

    const int fps = 60;
    parts->loop = std::make_unique<GameLoop>(engine, w.app(), fps);
    // The callbacks capture this pointer and not the local unique_ptr, which is moved away at the
    // end of start().
    auto* raw = parts.get();
    parts->scenesAhead = std::make_unique<ScenesAhead>(engine);
    // With four scenes in the build list, the first call prepares nothing ahead and the next three
    // prepare entries 1, 2 and 3; entry 0 is the scene loaded above.
    parts->loop->onFrameEnd([raw] {
        raw->analytics.setGameTime(raw->engine->time());
        raw->audioLog.observe(*raw->engine);
        raw->scenesAhead->afterFrame();
    });
    parts->windowed = std::make_unique<WindowedLoop>(engine, *parts->loop, w, &parts->ads);
    parts->frameLog = std::make_unique<FrameLog>(*parts->loop, w.input(), w.renderer());
    // The first frame reaches the screen only once this turn of the browser's loop returns: the
    // check of the content (tens of ms in a page) waits for a turn of its own.
    parts->windowed->afterFirstFrame([raw] {
        // The timer takes a plain function and a void pointer, so the lambda captures nothing and
        // gets Parts as its argument. When the check fails it asks the application to quit, and a
        // later turn() sees that and ends the run.
        emscripten_set_timeout(
            +[](void* parts) {
                if (!ContentCheck::runAndLog(pageContent)) static_cast<Parts*>(parts)->window->app().quit();
            },
            0, raw);
    });
    parts->session = std::make_unique<Session>(Session{engine,
                                                       *parts->loop,
                                                       parts->input,
                                                       parts->app,
                                                       parts->prefs,
                                                       parts->analytics,
                                                       parts->audioLog,
                                                       fps,
                                                       {},
                                                       &parts->ads,
                                                       &parts->downloads,
                                                       nullptr});
    // A hidden tab gets no display frames: its sound stops as it hides, not when it is back.
    platform::BrowserPage::onVisibility([raw](bool hidden) {
        // Only hiding is acted on; becoming visible changes nothing here.
        if (hidden) raw->window->audio().setPaused(true);
    });
    return std::unique_ptr<BrowserRun>(new BrowserRun(std::move(parts)));
}

BrowserRun::BrowserRun(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

BrowserRun::~BrowserRun() {
    // Does nothing if turn() has already ended the run. The table is then cleared while the
    // objects it points at still exist, as parts_ is destroyed after this body.
    end();
    platform::services() = platform::Services{};
}

bool BrowserRun::turn() {
    if (ended_) return false;
    // The returned rest time is ignored: the browser's display frames pace the page, and sleeping
    // here would block it.
    parts_->windowed->turn();
    if (!parts_->windowed->stopping()) return true;
    end();
    return false;
}

void BrowserRun::end() {
    if (ended_) return;
    // Set first, so the stores are written and the quit page shown once, even though both turn()
    // and the destructor call this. The parts stay alive, so a dump can still be taken afterwards.
    ended_ = true;
    engine::log::info("quit after ", parts_->engine->frame(), " frames, ", parts_->engine->time(),
                      " s of game time");
    parts_->prefs.syncFully();
    parts_->settings.syncFully();
    parts_->window->audio().setPaused(true);
    platform::BrowserPage::showQuitPage();
}

namespace {

// The names a browser test taps by (NameResolver's aliases).
const char* const tapNames[] = {"consent-toggle", "accept",      "play",          "dipper",        "color0",
                                "color1",         "color2",      "color3",        "mask0",         "mask1",
                                "mask2",          "continue",    "reset",         "home",          "sound",
                                "banner",         "watch-video", "skip-video",    "skip-diamonds", "rate",
                                "cp-click",       "cp-close",    "rate-us-close", "hint-card"};

// Where a finger would tap each of them now, in the page's CSS pixels (the window's points); null
// for one that is not in the scene or lies off the picture.
nlohmann::ordered_json tapPoints(platform::SdlWindow& window) {
    const engine::Vec2 size = window.sizeInPoints();
    const auto mapping = engine::ScreenMapping::throughMainCamera(size.x, size.y);
    nlohmann::ordered_json points = nlohmann::ordered_json::object();
    for (const char* name : tapNames) {
        const Resolved found = NameResolver::resolve(name);
        // Stays null unless the object is found, active and on the picture.
        nlohmann::ordered_json point = nullptr;
        if (found.object && found.object->activeInHierarchy()) {
            // The aim goes from world to logical coordinates, where the picture's bounds are
            // tested, and only then to window points.
            const engine::Vec2 logical = mapping.worldToLogical(Finger::aimAt(*found.object));
            if (engine::ScreenMapping::onPicture(logical)) {
                const engine::Vec2 at = mapping.logicalToWindow(logical);
                point = {at.x, at.y};
            }
        }
        // Each name gets an entry, null included, so a test can tell a hidden control from a name
        // not in the list.
        points[name] = point;
    }
    return points;
}

} // namespace

std::string BrowserRun::frameLogJson() {
    return parts_->frameLog->take().dump();
}

std::string BrowserRun::dumpJson() {
    auto dump = StateDump::of(*parts_->session);
    // One reading serves both memory entries below, so they belong to the same moment.
    const MemoryUse memory = MemoryUse::now();
    // What a test needs beyond the driver's dump: where to tap, and when the game waits for a dip.
    dump["page"] = {{"points", tapPoints(parts_->window->window())},
                    {"readyForDip", BuiltInPlayer::readyForDip()},
                    {"levelCompleteShown", BuiltInPlayer::levelCompleteShown()},
                    {"quit", ended_},
                    {"writable", !parts_->prefs.readOnly()},
                    {"memory", {{"liveHeap", memory.liveHeap}, {"moduleMemory", memory.peakResident}}}};
    // Indent -1 puts it all on one line and non-ASCII text stays as UTF-8. Invalid bytes become
    // the replacement character; the library's default would throw on them and lose the whole
    // dump.
    return dump.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
