#include "app/program/Run.h"

#include "app/driver/Screenshot.h"
#include "app/play/MonkeyPlay.h"
#include "app/play/Session.h"
#include "app/program/AdNetworkSettings.h"
#include "app/program/ContentCheck.h"
#include "app/program/DriverChoice.h"
#include "app/program/GameComponents.h"
#include "app/program/Options.h"
#include "app/program/RunSeed.h"
#include "app/program/WindowedLoop.h"
#include "base/Log.h"
#include "core/ProgressTrace.h"
#include "engine/ClassInfo.h"
#include "engine/SceneFile.h"
#include "platform/Services.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The web page a desktop opens for an app store link: TINCT_STORE_PAGE, followed by the package.
std::string storePage() {
    const char* page = std::getenv("TINCT_STORE_PAGE");
    if (!page || !*page) return platform::SdlApplication::defaultStorePage;
    const std::string_view text(page);
    if (text.starts_with("https://") || text.starts_with("http://")) return std::string(text);
    engine::log::info("app: TINCT_STORE_PAGE is not a web address; using ",
                      platform::SdlApplication::defaultStorePage);
    return platform::SdlApplication::defaultStorePage;
}

} // namespace

Run::TraceClosed::~TraceClosed() {
    ProgressTrace::close();
}

Run::Run(const Options& options, const platform::DataFolder& data, const platform::DataFolderLock* lock,
         MonkeyPlay* monkey)
    : options_(options), data_(data), lock_(lock), monkey_(monkey),
      windowed_(!options.headless && !drivesTheGame(options)),
      content_(ContentFolders::find(options.scenesDir)) {}

int Run::play() {
    openStores();
    if (!openProgressTrace() || !checkContentFirst() || !openWindow()) return 1;
    // Before the devices: the HTTP client stops before the server it may be reading from.
    feed_.emplace(options_, content_);
    makeDevices();
    if (!startEngine() || !loadFirstScene()) return 1;
    makeLoop();
    playToTheEnd();
    end();
    takeScreenshot();
    return status_;
}

void Run::openStores() {
    if (data_.ok()) {
        engine::log::info("data folder: ", data_.path().string());
        // Without the lock another copy may be writing: read the progress, write nothing.
        platform::SqlitePreferenceStore::Options storeOptions;
        if (lock_ && lock_->state() != platform::DataFolderLock::State::Held) {
            engine::log::info("data folder: ", lock_->error(),
                              "; another copy of the game would not be noticed");
            storeOptions.readOnly = true;
        }
        prefs_ = platform::SqlitePreferenceStore::open(data_.storeFile(), storeOptions);
        settings_ = platform::SqlitePreferenceStore::open(data_.settingsFile(), storeOptions);
    } else {
        engine::log::info(
            "data folder: none usable; progress lasts only for this run, and so do the settings");
        prefs_ = platform::SqlitePreferenceStore::openInMemory();
        settings_ = platform::SqlitePreferenceStore::openInMemory();
    }
}

bool Run::openProgressTrace() {
    if (!options_.progressTrace) return true;
    if (std::string fault; !ProgressTrace::open(*options_.progressTrace, fault)) {
        engine::log::info("progress trace: ", fault);
        return false;
    }
    return true;
}

// Every scene and what it names is checked before the second scene loads: a broken one stops the
// start with its message instead of leaving the player stuck on the scene before it. A player's
// window checks once its first frame is up (the first scene's own load is a check of it), so the
// window opens as soon as it can; every other run checks here.
bool Run::checkContentFirst() {
    if (!windowed_ && !ContentCheck::runAndLog(content_)) return false;
    assets_.emplace(content_.assets);
    return true;
}

bool Run::openWindow() {
    if (options_.headless) return true;
    platform::SdlDevices::Settings settings;
    settings.app.storePage = storePage();
    settings.clipFiles = [this](const std::string& clip) { return assets_->clipFile(clip); };
    // The sound system can take longer to open than the whole first frame: it opens after it.
    settings.soundLater = true;
    std::string error;
    window_ = platform::SdlDevices::open(std::move(settings), error);
    if (!window_)
        engine::log::info("tinct: cannot open a window: ", error,
                          ". Run with --headless to play without one.");
    return window_ != nullptr;
}

void Run::makeDevices() {
    // No usable data folder: the events are kept for this run only, like the progress.
    devices_.emplace(data_.ok() ? data_.path() / platform::JsonlAnalytics::fileName : std::filesystem::path(),
                     adNetworkSettings(options_));
    devices_->window = std::move(window_);
    for (const std::string& package : options_.installed)
        devices_->android.install(package);
    services_.emplace(*devices_, *prefs_, *settings_);
}

bool Run::startEngine() {
    signals_.emplace();
    engine_.emplace(devices_->ports());
    registerGameComponents(engine::classes());
    if (!engine::classes().clashes().empty()) {
        for (const std::string& clash : engine::classes().clashes())
            engine::log::info("components: ", clash);
        return false;
    }
    seed_ = monkey_ ? monkey_->gameSeed() : options_.seed.value_or(seedFromClock());
    engine_->random().seed(seed_);
    engine_->effectsRandom().seed(seed_ ^ 0x9e3779b97f4a7c15ull);
    engine::log::info("seed: ", seed_);
    return true;
}

bool Run::loadFirstScene() {
    std::string error;
    const std::vector<std::string> buildList = engine::readBuildList(content_.scenes, error);
    if (buildList.empty()) {
        engine::log::info("scene: ", error);
        return false;
    }
    engine_->setAssets(&*assets_);
    engine_->setSceneFolder(content_.scenes, buildList);
    if (error = engine_->loadSceneNow(buildList.front()); !error.empty()) {
        engine::log::info(error);
        return false;
    }
    engine::log::info("scene: ", buildList.front(), " loaded from ", content_.scenes.string());
    return true;
}

void Run::makeLoop() {
    loop_.emplace(*engine_, devices_->application(), options_.fps);
    loop_->setInput(&devices_->input);
    loop_->setRenderer(&devices_->renderer);
    loop_->onPause([this] {
        prefs_->syncFully();
        settings_->syncFully();
    });
    scenesAhead_.emplace(*engine_);
    loop_->onFrameEnd([this] {
        devices_->analytics.setGameTime(engine_->time());
        audioLog_.observe(*engine_);
        scenesAhead_->afterFrame();
    });
    loop_->setStopFlag(&signals_->flag());
}

void Run::playToTheEnd() {
    if (!windowed_) devices_->http.start();
    if (drivesTheGame(options_)) {
        playDriven();
    } else if (devices_->window) {
        playInTheWindow();
    } else {
        const auto frames = loop_->run(options_.frames, GameLoop::Pacing::AsFastAsPossible);
        engine::log::info("quit after ", frames, " frames, ", engine_->time(), " s of game time");
    }
}

void Run::playDriven() {
    Session session{.engine = *engine_,
                    .loop = *loop_,
                    .input = devices_->input,
                    .app = devices_->app,
                    .prefs = *prefs_,
                    .analytics = devices_->analytics,
                    .audio = audioLog_,
                    .fps = options_.fps,
                    .ads = &devices_->ads,
                    .http = &devices_->downloads,
                    .android = &devices_->android};
    status_ = runDriver(options_, session, seed_, monkey_);
    engine::log::info("quit after ", engine_->frame(), " frames, ", engine_->time(), " s of game time");
}

void Run::playInTheWindow() {
    WindowedLoop windowedLoop(*engine_, *loop_, *devices_->window, &devices_->ads);
    // libcurl loads as the downloads start: after the first frame, which it would only delay.
    windowedLoop.afterFirstFrame([this] {
        if (!ContentCheck::runAndLog(content_)) {
            status_ = 1;
            devices_->application().quit();
        }
        devices_->http.start();
    });
    const auto frames = windowedLoop.run(options_.frames);
    engine::log::info("quit after ", frames, " frames, ", engine_->time(), " s of game time");
}

// The end of a run, however its loop ended (a signal, the window's close, the back key's quit):
// first what the player has is on the disk and its stores are closed, before anything that may
// take its time; the services stop pointing at them, so whatever runs as the scenes go finds no
// store rather than a closed one. Then the window goes from the screen, so that it does not stand
// there frozen while the downloads stop; then the downloads stop (before the demo feed's server,
// which they may be reading from, and before the analytics close).
void Run::end() {
    auto& services = platform::services();
    services.prefs = nullptr;
    services.settings = nullptr;
    for (auto* store : {&prefs_, &settings_}) {
        (*store)->syncFully();
        store->reset();
    }
    if (devices_->window) SDL_HideWindow(devices_->window->window().window());
    devices_->http.stop();
}

void Run::takeScreenshot() {
    if (!options_.screenshot) return;
    if (std::string fault = writeScreenshot(*engine_, *options_.screenshot, devices_->ads.screen().overlay());
        !fault.empty()) {
        engine::log::info("screenshot: ", fault);
        if (status_ == 0) status_ = 1;
    } else {
        engine::log::info("screenshot: ", options_.screenshot->string());
    }
}
