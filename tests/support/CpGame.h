#pragma once
// The game as the cross-promotion tests play it: the real engine stepped at 60 frames per second
// over the game's own scenes and pictures, started from its first scene (so the display and the
// ad-network wrapper are the ones the game makes), with the real in-memory preference store, the
// analytics client, a headless application, input and pretend Android device. An ad network and
// an HTTP client are handed in by the suites that run them. The lists the feed fills are filled
// here directly; every static of the game starts cleared and is cleared again at the end.

#include "ads/AppControllerAds.h"
#include "ads/FetchAdsData.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "ads/RateUs.h"
#include "ads/RewardFlags.h"
#include "app/program/GameStatics.h"
#include "engine/components/UiSelection.h"
#include "flow/GameManager.h"
#include "flow/UI_Manager.h"
#include "shell/AppController.h"
#include "shell/MusicManager.h"
#include "support/GameContent.h"

#include "ads/CP_AdsManager.h"
#include "ads/UtilityAds_Cp.h"
#include "app/program/GameComponents.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/components/AudioSource.h"
#include "engine/components/Image.h"
#include "platform/AdNetwork.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/headless/HeadlessAndroidBridge.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cptest {

// One advertised game of the interstitial feed.
struct OwnAd {
    std::string package;
    std::string colour;
    engine::Rgba8 pictureColour{255, 255, 255, 255};
};

// A picture of one colour, 9 by 16 pixels, as the feed makes one from a download.
inline std::shared_ptr<engine::Sprite> pictureOf(engine::Rgba8 colour) {
    auto texture = std::make_shared<engine::Texture>(9, 16, std::vector<engine::Rgba8>(9 * 16, colour));
    return engine::Sprite::create(texture, {0, 0, 9, 16}, {0.5f, 0.5f}, 100);
}

class CpGame {
public:
    // Null services stay absent (no ad network, no downloads). The player accepted the data terms
    // in an earlier run unless `acceptedEarlier` is false (a fresh install, the consent screen up).
    explicit CpGame(platform::AdNetwork* ads = nullptr, platform::HttpClient* http = nullptr,
                    bool acceptedEarlier = true) {
        GameStatics::reset();
        // The lists are filled here: the feed downloads nothing, never the scene's real address.
        FetchAdsData::addressGivenByProgram = std::string();
        registerGameComponents(engine::classes());
        auto& s = platform::services();
        s = platform::Services{};
        s.prefs = prefs.get();
        s.analytics = &analytics;
        s.android = &android;
        s.ads = ads;
        s.http = http;
        test::useGameContent(engine, assets);
        if (acceptedEarlier) prefs->setInt("Accepted", 1);
    }
    ~CpGame() {
        platform::services() = platform::Services{};
        GameStatics::reset();
    }
    CpGame(const CpGame&) = delete;
    CpGame& operator=(const CpGame&) = delete;

    // The first scene, then on to the main menu, as a launch goes.
    void launch() {
        EXPECT_EQ(engine.loadSceneNow("Splash"), "");
        for (int k = 0; k < 60 && engine.activeSceneName() != "MainMenu"; ++k)
            frame();
        EXPECT_EQ(engine.activeSceneName(), "MainMenu");
        frames(2);
    }

    void frame() {
        input.beginFrame();
        engine.step();
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k)
            frame();
    }
    // Frames until `seconds` more of game time have passed.
    void runFor(double seconds) {
        const double until = engine.time() + seconds - 1e-6;
        while (engine.time() < until)
            frame();
    }
    void pressBack() {
        input.pressBack();
        frame();
    }

    CP_AdsManager& display() {
        EXPECT_TRUE(CP_AdsManager::cp.live()) << "the first scene made no display";
        if (!CP_AdsManager::cp.live()) throw std::runtime_error("no display");
        return *CP_AdsManager::cp;
    }
    engine::GameObject& child(std::size_t k) {
        engine::GameObject* c = display().gameObject()->child(k);
        EXPECT_TRUE(c) << "the display has no child " << k;
        if (!c) throw std::runtime_error("missing child");
        return *c;
    }
    engine::GameObject& bannerPanel() { return child(1); }
    engine::GameObject& interstitialPanel() { return child(2); }
    engine::GameObject& rateUs() { return *display().rateUsDB; }
    bool shown(engine::GameObject& obj) { return obj.activeInHierarchy(); }
    // The picture the interstitial panel shows, and the one on the banner panel.
    std::shared_ptr<engine::Sprite> interstitialPicture() {
        return interstitialPanel().child(0)->GetComponent<engine::Image>()->overrideSprite;
    }
    std::shared_ptr<engine::Sprite> bannerPicture() {
        return bannerPanel().child(0)->GetComponent<engine::Image>()->sprite;
    }

    // The interstitial lists as the feed leaves them once its scan has ended.
    void fillInterstitials(const std::vector<OwnAd>& games) {
        for (const OwnAd& g : games)
            CP_AdsManager::interstitialGames.push_back({g.package, g.colour, pictureOf(g.pictureColour)});
        CP_AdsManager::totalInterstitialLinks = static_cast<int>(CP_AdsManager::interstitalLinks.size());
    }
    // The game on the panel, told by the impression it reported last; empty when none was.
    std::string lastImpression() const {
        const std::string prefix = "Custom Int Ad Impressions ";
        std::string last;
        for (const std::string& name : analytics.names())
            if (name.starts_with(prefix)) last = name.substr(prefix.size());
        return last;
    }
    int impressions() const {
        int n = 0;
        for (const std::string& name : analytics.names())
            n += name.starts_with("Custom Int Ad Impressions ") ? 1 : 0;
        return n;
    }

    // A finger's tap on the middle of an object's box: whatever lies on top there takes it, in the
    // next frame. Returns what was hit.
    engine::GameObject* tapOn(engine::GameObject& target) {
        engine::GameObject* hit = test::tapMiddleOf(engine, target);
        frame();
        return hit;
    }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* obj = engine.find(path);
        EXPECT_TRUE(obj) << path << " is not in scene '" << engine.activeSceneName() << "'";
        if (!obj) throw std::runtime_error("missing object " + path);
        return *obj;
    }

    // Every audio source's volume, in scene order.
    std::vector<float> volumes() const {
        std::vector<float> out;
        for (engine::AudioSource* s : engine.findAll<engine::AudioSource>())
            out.push_back(s->volume);
        return out;
    }

    std::unique_ptr<platform::SqlitePreferenceStore> prefs = platform::SqlitePreferenceStore::openInMemory();
    platform::JsonlAnalytics analytics;
    platform::HeadlessAndroidBridge android;
    platform::HeadlessApplication app;
    platform::HeadlessInput input;
    std::optional<platform::FolderAssetSource> assets;
    engine::Engine engine{engine::Ports{.app = &app, .input = &input}};
};

// Until the network has delivered everything it owes, in wall time; the bound only keeps a broken
// network from hanging the suite. Then a frame, so the game sees the flags.
inline void settle(platform::SimulatedAdNetwork& ads, CpGame& game) {
    for (int k = 0; k < 10'000 && ads.pending() > 0; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(ads.pending(), 0) << "the network never went quiet";
    game.frame();
}

} // namespace cptest
