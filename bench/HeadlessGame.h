// The real game in this process, headless, as `tinct --headless --autoplay N` runs it: the
// headless devices, the progress and settings stores in a data folder of their own, every game
// component, the first scene, the frame loop with its input and renderer, and the built-in player.
// The loop's input and renderer go through the two hooks below, so a benchmark can note when each
// frame begins (its input) and when it ends (its picture handed over).
#pragma once

#include "ScratchFolder.h"
#include "ads/FetchAdsData.h"

#include "app/play/AudioLog.h"
#include "app/play/AutoPlayer.h"
#include "app/play/GameLoop.h"
#include "app/play/Session.h"
#include "app/program/AdNetworkSettings.h"
#include "app/program/GameComponents.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "platform/Services.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/headless/HeadlessAndroidBridge.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/DownloadLog.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace bench {

namespace fs = std::filesystem;

// The input the loop reads, passed through to the headless one after the hook.
class HookedInput : public engine::Input {
public:
    HookedInput(engine::Input& inner, std::function<void()> onBegin)
        : inner_(inner), onBegin_(std::move(onBegin)) {}
    void beginFrame() override {
        onBegin_();
        inner_.beginFrame();
    }
    bool backKeyDown() const override { return inner_.backKeyDown(); }
    const std::vector<engine::ScreenPoint>& taps() const override { return inner_.taps(); }

private:
    engine::Input& inner_;
    std::function<void()> onBegin_;
};

// The renderer the loop hands each frame's picture to, then the hook.
class HookedRenderer : public engine::Renderer {
public:
    HookedRenderer(engine::Renderer& inner, std::function<void()> onDrawn)
        : inner_(inner), onDrawn_(std::move(onDrawn)) {}
    void drawList(engine::DrawList frame) override {
        inner_.drawList(std::move(frame));
        onDrawn_();
    }

private:
    engine::Renderer& inner_;
    std::function<void()> onDrawn_;
};

struct HeadlessGame {
    struct Hooks {
        std::function<void()> frameBegins = [] {};
        std::function<void()> frameDrawn = [] {};
        std::string storeVfs; // the SQLite file layer both stores go through; empty for the system's
    };

    HeadlessGame(const fs::path& dataDir, std::uint64_t seed, Hooks hooks)
        : prefs(platform::SqlitePreferenceStore::open(dataDir / "prefs.sqlite", {.vfs = hooks.storeVfs})),
          settings(
              platform::SqlitePreferenceStore::open(dataDir / "settings.sqlite", {.vfs = hooks.storeVfs})),
          analytics(dataDir / platform::JsonlAnalytics::fileName), ads(adNetworkSettings(headlessOptions())),
          input(headlessInput, std::move(hooks.frameBegins)),
          renderer(headlessRenderer, std::move(hooks.frameDrawn)),
          engine(engine::Ports{&app, &audio, &input, &renderer}),
          loop(engine, app, 60), session{.engine = engine,
                                         .loop = loop,
                                         .input = headlessInput,
                                         .app = app,
                                         .prefs = *prefs,
                                         .analytics = analytics,
                                         .audio = audioLog,
                                         .ads = &ads,
                                         .http = &downloads,
                                         .android = &android},
          seed_(seed) {
        auto& s = platform::services();
        s = platform::Services{};
        s.prefs = prefs.get();
        s.settings = settings.get();
        s.analytics = &analytics;
        s.android = &android;
        s.http = &downloads;
        s.ads = &ads;
        FetchAdsData::addressGivenByProgram = std::string(); // a headless run reads no feed
        registerGameComponents(engine::classes());
        engine.random().seed(seed);
        engine.effectsRandom().seed(seed ^ 0x9e3779b97f4a7c15ull);
        const fs::path sourceDir = TINCT_SOURCE_DIR;
        std::string error;
        const auto buildList = engine::readBuildList(sourceDir / "scenes", error);
        engine.setAssets(&assets);
        engine.setSceneFolder(sourceDir / "scenes", buildList);
        if (buildList.empty() || !engine.loadSceneNow(buildList.front()).empty()) std::abort();
        loop.setInput(&input);
        loop.setRenderer(&renderer);
        loop.onFrameEnd([this] {
            analytics.setGameTime(engine.time());
            audioLog.observe(engine);
        });
    }
    ~HeadlessGame() {
        prefs->syncFully();
        settings->syncFully();
        platform::services() = platform::Services{};
        FetchAdsData::addressGivenByProgram.reset();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The built-in player plays this many levels from the stored one on; 0 when all were won.
    int autoplay(std::uint64_t levels) { return AutoPlayer(session, seed_, 0).run(levels); }

    static Options headlessOptions() {
        Options o;
        o.headless = true;
        return o;
    }

    std::unique_ptr<platform::SqlitePreferenceStore> prefs, settings;
    platform::FolderAssetSource assets{fs::path(TINCT_SOURCE_DIR) / "assets"};
    platform::HeadlessApplication app;
    platform::HeadlessAudio audio;
    platform::HeadlessRenderer headlessRenderer;
    platform::HeadlessInput headlessInput;
    platform::HeadlessAndroidBridge android;
    platform::JsonlAnalytics analytics;
    platform::CurlHttpClient http;
    platform::DownloadLog downloads{http};
    platform::SimulatedAdNetwork ads;
    HookedInput input;
    HookedRenderer renderer;
    AudioLog audioLog;
    engine::Engine engine;
    GameLoop loop;
    Session session;

private:
    std::uint64_t seed_;
};

} // namespace bench
