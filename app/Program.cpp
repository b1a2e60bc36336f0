#include "app/Program.h"

#include "app/AdNetworkSettings.h"
#include "app/AudioLog.h"
#include "app/ContentCheck.h"
#include "app/ContentFolders.h"
#include "app/Driver.h"
#include "app/GameLoop.h"
#include "app/GameStatics.h"
#include "app/MonkeyPlay.h"
#include "app/ScenesAhead.h"
#include "app/Screenshot.h"
#include "app/Session.h"
#include "app/WindowedLoop.h"

#include "ads/FetchAdsData.h"
#include "app/GameComponents.h"
#include "base/Log.h"
#include "core/ProgressTrace.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "platform/Services.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/demo/DemoFeedServer.h"
#include "platform/headless/HeadlessAndroidBridge.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/DownloadLog.h"
#include "platform/log/FileLog.h"
#include "platform/sdl/SdlDevices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler writes it");

extern "C" void onStopSignal(int) {
    stopRequested.store(true);
}

// Ctrl-C and a termination request end the loop after its frame, so the run still saves.
struct StopSignals {
    StopSignals() {
        stopRequested.store(false);
        std::signal(SIGINT, onStopSignal);
        std::signal(SIGTERM, onStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

// The devices of a run: the headless ones always (the driver plays through them), and the
// window's, which take their place for a player, unless the run is headless.
struct Devices {
    Devices(std::filesystem::path analyticsFile, platform::SimulatedAdSettings adSettings)
        : analytics(std::move(analyticsFile)), ads(std::move(adSettings)) {}
    platform::HeadlessApplication app;
    platform::HeadlessAudio audio;
    platform::HeadlessRenderer renderer;
    platform::HeadlessInput input;
    platform::HeadlessAndroidBridge android;
    platform::JsonlAnalytics analytics;
    std::unique_ptr<platform::SdlDevices> window;
    // After the analytics: their threads stop (and call no handler again) before it closes.
    // Started by the run once the first frame is up, or at once without a window; stopped as the
    // run ends (endRun), or at the latest here.
    platform::CurlHttpClient http{platform::HttpLimits{}, platform::CurlHttpClient::Start::WhenToldTo};
    platform::DownloadLog downloads{http}; // what the game asks of the client, for the driver
    platform::SimulatedAdNetwork ads;

    engine::Application& application() {
        return window ? static_cast<engine::Application&>(window->app()) : app;
    }
    // What the engine drives: the window's devices for a player, else the headless ones.
    engine::Ports ports() {
        if (window) return {&window->app(), &window->audio(), &window->input(), &window->renderer()};
        return {&app, &audio, &input, &renderer};
    }
};

// Clears the service table when the run ends, before the devices it points at go.
struct ServicesInstalled {
    ServicesInstalled(Devices& d, platform::PreferenceStore& prefs, platform::PreferenceStore& settings) {
        auto& s = platform::services();
        s = platform::Services{};
        s.prefs = &prefs;
        s.settings = &settings;
        s.analytics = &d.analytics;
        s.android = &d.android;
        s.http = &d.downloads;
        s.ads = &d.ads;
    }
    ~ServicesInstalled() { platform::services() = platform::Services{}; }
    ServicesInstalled(const ServicesInstalled&) = delete;
    ServicesInstalled& operator=(const ServicesInstalled&) = delete;
};

// Where the cross-promotion feed's main document comes from, decided before the first scene
// creates the feed: --feed-url; the sample feed served here for --demo-feed; nowhere for any other
// headless run, so tests and scripts never reach the maker's server; else the scene's own address.
class FeedSource {
public:
    FeedSource(const Options& options, const ContentFolders& content) {
        auto& given = FetchAdsData::addressGivenByProgram;
        if (options.demoFeed) {
            std::string error;
            demo_ = platform::DemoFeedServer::start(content.assets / "feed", error);
            if (!demo_) engine::log::info("demo feed: ", error, "; no cross-promotion in this run");
            given = demo_ ? demo_->mainDocument() : std::string();
        } else if (options.feedUrl) {
            given = *options.feedUrl;
        } else if (options.headless) {
            given = std::string();
        } else {
            given.reset();
        }
    }
    ~FeedSource() { FetchAdsData::addressGivenByProgram.reset(); }
    FeedSource(const FeedSource&) = delete;
    FeedSource& operator=(const FeedSource&) = delete;

private:
    std::unique_ptr<platform::DemoFeedServer> demo_;
};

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

std::unique_ptr<platform::SdlDevices> openWindow(platform::FolderAssetSource& assets) {
    platform::SdlDevices::Settings settings;
    settings.app.storePage = storePage();
    settings.clipFiles = [&assets](const std::string& clip) { return assets.clipFile(clip); };
    // The sound system can take longer to open than the whole first frame: it opens after it.
    settings.soundLater = true;
    std::string error;
    auto window = platform::SdlDevices::open(std::move(settings), error);
    if (!window)
        engine::log::info("tinct: cannot open a window: ", error,
                          ". Run with --headless to play without one.");
    return window;
}

// The end of a run, however its loop ended (a signal, the window's close, the back key's quit):
// first what the player has is on the disk and its stores are closed, before anything that may
// take its time; the services stop pointing at them, so whatever runs as the scenes go finds no
// store rather than a closed one. Then the window goes from the screen, so that it does not stand
// there frozen while the downloads stop; then the downloads stop (before the demo feed's server,
// which they may be reading from, and before the analytics close).
void endRun(std::unique_ptr<platform::SqlitePreferenceStore>& prefs,
            std::unique_ptr<platform::SqlitePreferenceStore>& settings, platform::SdlDevices* window,
            platform::CurlHttpClient& http) {
    auto& services = platform::services();
    services.prefs = nullptr;
    services.settings = nullptr;
    for (auto* store : {&prefs, &settings}) {
        (*store)->syncFully();
        store->reset();
    }
    if (window) SDL_HideWindow(window->window().window());
    http.stop();
}

std::uint64_t seedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Everything after the data folder, its lock and the log: a failure in here reaches the log file too.
int runWithLog(const Options& options, const platform::DataFolder& data, const platform::DataFolderLock* lock,
               MonkeyPlay* monkey) {
    namespace log = engine::log;
    // The progress, and the player's settings in a file of their own beside it, under one lock.
    std::unique_ptr<platform::SqlitePreferenceStore> prefs, settings;
    if (data.ok()) {
        log::info("data folder: ", data.path().string());
        // Without the lock another copy may be writing: read the progress, write nothing.
        platform::SqlitePreferenceStore::Options storeOptions;
        if (lock && lock->state() != platform::DataFolderLock::State::Held) {
            log::info("data folder: ", lock->error(), "; another copy of the game would not be noticed");
            storeOptions.readOnly = true;
        }
        prefs = platform::SqlitePreferenceStore::open(data.storeFile(), storeOptions);
        settings = platform::SqlitePreferenceStore::open(data.settingsFile(), storeOptions);
    } else {
        log::info("data folder: none usable; progress lasts only for this run, and so do the settings");
        prefs = platform::SqlitePreferenceStore::openInMemory();
        settings = platform::SqlitePreferenceStore::openInMemory();
    }

    int status = 0;
    // Closed however the run ends.
    struct TraceClosed {
        ~TraceClosed() { ProgressTrace::close(); }
    } traceClosed;
    if (options.progressTrace) {
        if (std::string fault; !ProgressTrace::open(*options.progressTrace, fault)) {
            log::info("progress trace: ", fault);
            return 1;
        }
    }
    const ContentFolders content = ContentFolders::find(options.scenesDir);
    // Every scene and what it names is checked before the second scene loads: a broken one stops
    // the start with its message instead of leaving the player stuck on the scene before it. A
    // player's window checks once its first frame is up (the first scene's own load is a check of
    // it), so the window opens as soon as it can; every other run checks here.
    const bool windowed = !options.headless && !drivesTheGame(options);
    if (!windowed && !ContentCheck::runAndLog(content)) return 1;
    platform::FolderAssetSource assets(content.assets);
    // The window first: its opening is the longest part of the start, and it goes faster while
    // the process has no other thread (no other processor to keep in step with its memory map).
    std::unique_ptr<platform::SdlDevices> window;
    if (!options.headless && !(window = openWindow(assets))) return 1;
    // Before the devices: the HTTP client stops before the server it may be reading from.
    const FeedSource feed(options, content);
    // No usable data folder: the events are kept for this run only, like the progress.
    Devices devices(data.ok() ? data.path() / platform::JsonlAnalytics::fileName : std::filesystem::path(),
                    adNetworkSettings(options));
    devices.window = std::move(window);
    for (const std::string& package : options.installed)
        devices.android.install(package);
    ServicesInstalled installed(devices, *prefs, *settings);

    {
        StopSignals signals;
        engine::Engine engine(devices.ports());
        registerGameComponents(engine::classes());
        if (!engine::classes().clashes().empty()) {
            for (const std::string& clash : engine::classes().clashes())
                log::info("components: ", clash);
            return 1;
        }
        const std::uint64_t seed = monkey ? monkey->gameSeed() : options.seed.value_or(seedFromClock());
        engine.random().seed(seed);
        engine.effectsRandom().seed(seed ^ 0x9e3779b97f4a7c15ull);
        log::info("seed: ", seed);

        std::string error;
        std::vector<std::string> buildList = engine::readBuildList(content.scenes, error);
        if (buildList.empty()) {
            log::info("scene: ", error);
            return 1;
        }
        engine.setAssets(&assets);
        engine.setSceneFolder(content.scenes, buildList);
        if (error = engine.loadSceneNow(buildList.front()); !error.empty()) {
            log::info(error);
            return 1;
        }
        log::info("scene: ", buildList.front(), " loaded from ", content.scenes.string());

        GameLoop loop(engine, devices.application(), options.fps);
        loop.setInput(&devices.input);
        loop.setRenderer(&devices.renderer);
        loop.onPause([&] {
            prefs->syncFully();
            settings->syncFully();
        });
        AudioLog audioLog;
        ScenesAhead scenesAhead(engine);
        loop.onFrameEnd([&] {
            devices.analytics.setGameTime(engine.time());
            audioLog.observe(engine);
            scenesAhead.afterFrame();
        });
        loop.setStopFlag(&stopRequested);

        if (!windowed) devices.http.start();
        if (drivesTheGame(options)) {
            Session session{engine,
                            loop,
                            devices.input,
                            devices.app,
                            *prefs,
                            devices.analytics,
                            audioLog,
                            options.fps,
                            {},
                            &devices.ads,
                            &devices.downloads,
                            &devices.android};
            status = runDriver(options, session, seed, monkey);
            log::info("quit after ", engine.frame(), " frames, ", engine.time(), " s of game time");
        } else if (devices.window) {
            WindowedLoop windowedLoop(engine, loop, *devices.window, &devices.ads);
            // libcurl loads as the downloads start: after the first frame, which it would only delay.
            windowedLoop.afterFirstFrame([&] {
                if (!ContentCheck::runAndLog(content)) {
                    status = 1;
                    devices.application().quit();
                }
                devices.http.start();
            });
            const auto frames = windowedLoop.run(options.frames);
            log::info("quit after ", frames, " frames, ", engine.time(), " s of game time");
        } else {
            const auto frames = loop.run(options.frames, GameLoop::Pacing::AsFastAsPossible);
            log::info("quit after ", frames, " frames, ", engine.time(), " s of game time");
        }
        endRun(prefs, settings, devices.window.get(), devices.http);
        if (options.screenshot) {
            if (std::string fault =
                    writeScreenshot(engine, *options.screenshot, devices.ads.screen().overlay());
                !fault.empty()) {
                log::info("screenshot: ", fault);
                if (status == 0) status = 1;
            } else {
                log::info("screenshot: ", options.screenshot->string());
            }
        }
    }
    return status;
}

// Random play: the game started again and again on the same data folder, in this process, until
// every input is sent or a rule breaks; each start begins from the process-wide state of a fresh one.
int playMonkey(const Options& options, const platform::DataFolder& data,
               const platform::DataFolderLock* lock) {
    MonkeyPlay monkey(options.seed.value_or(seedFromClock()), *options.monkey, options.monkeyPace);
    int status = 0;
    do {
        status = runWithLog(options, data, lock, &monkey);
        GameStatics::reset();
    } while (status == 0 && monkey.wantsRestart());
    std::fputs(monkey.report().c_str(), stdout);
    std::fflush(stdout);
    return monkey.broken() || status != 0 ? 1 : 0;
}

// Random play without --data-dir plays on a folder of its own, never on the player's progress.
class MonkeyFolder {
public:
    explicit MonkeyFolder(const Options& options) {
        if (!options.monkey || options.dataDir) return;
        std::error_code ec;
        path_ = std::filesystem::temp_directory_path(ec) /
                ("tinct-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(seedFromClock()));
        std::filesystem::create_directories(path_, ec);
    }
    ~MonkeyFolder() {
        std::error_code ec;
        if (!path_.empty() && keep_.empty()) std::filesystem::remove_all(path_, ec);
    }
    MonkeyFolder(const MonkeyFolder&) = delete;
    MonkeyFolder& operator=(const MonkeyFolder&) = delete;

    std::filesystem::path dataDir(const Options& options) const { return options.dataDir.value_or(path_); }
    // After a broken rule the folder stays, with the log that tells what happened.
    void keepAfterFailure(int status) {
        if (!path_.empty() && status != 0) {
            keep_ = path_;
            std::printf("monkey: its data folder and log are kept in %s\n", path_.c_str());
        }
    }

private:
    std::filesystem::path path_, keep_;
};

int runGameIn(const Options& options, const std::filesystem::path& dataDir) {
    const auto data = platform::DataFolder::prepare(dataDir);
    // Taken before the log file opens and held until the run ends: a second copy leaves the first
    // one's log and store alone.
    std::optional<platform::DataFolderLock> lock;
    if (data.ok()) {
        lock.emplace(platform::DataFolderLock::take(data.lockFile()));
        if (lock->state() == platform::DataFolderLock::State::HeldElsewhere) {
            const std::string process =
                lock->holder() ? " (process " + std::to_string(lock->holder()) + ")" : "";
            engine::log::info("tinct: the game is already running with the data folder ",
                              data.path().string(), process, "; close it first or choose another --data-dir");
            return 1;
        }
    }
    // Random play says only what it found; the game's own lines go to the log file.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> quiet(
        options.monkey ? std::fopen("/dev/null", "w") : nullptr,
        [](std::FILE* f) { return f ? std::fclose(f) : 0; });
    // No usable folder: no log file either, rather than one in whatever folder we run from.
    std::optional<platform::FileLog> fileLog;
    if (data.ok()) fileLog.emplace(data.logFile(), quiet ? quiet.get() : stderr);
    engine::log::info("tinct ", TINCT_VERSION, " starting");
    try {
        if (options.monkey) return playMonkey(options, data, lock ? &*lock : nullptr);
        return runWithLog(options, data, lock ? &*lock : nullptr, nullptr);
    } catch (const std::exception& e) {
        engine::log::info("tinct: stopped by a failure: ", e.what());
    } catch (...) {
        engine::log::info("tinct: stopped by an unknown failure");
    }
    return 1;
}

} // namespace

int runGame(const Options& options) {
    MonkeyFolder monkeyFolder(options);
    const int status = runGameIn(options, monkeyFolder.dataDir(options));
    monkeyFolder.keepAfterFailure(options.monkey ? status : 0);
    return status;
}
