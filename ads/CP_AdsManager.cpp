#include "ads/CP_AdsManager.h"

#include "ads/AppControllerAds.h"
#include "base/Log.h"
#include "platform/AndroidBridge.h"
#include "platform/Services.h"

bool CP_AdsManager::BannerShowed = false;
bool CP_AdsManager::InterstitialShowed = false;
int CP_AdsManager::bannerlinkNumber = -1;
int CP_AdsManager::bannerShownID = 0;
int CP_AdsManager::BannerFirstTime = 0;
int CP_AdsManager::linkNumber = 0;
std::shared_ptr<engine::Sprite> CP_AdsManager::LoadedInst;
std::shared_ptr<engine::Sprite> CP_AdsManager::LoadedBanner;
int CP_AdsManager::totalInterstitialLinks = 0;
int CP_AdsManager::totalBannerLinks = 0;
engine::Ref<CP_AdsManager> CP_AdsManager::cp;
std::vector<std::string> CP_AdsManager::interstitialPackages;
std::vector<std::shared_ptr<engine::Sprite>> CP_AdsManager::interstitalLinks;
std::vector<std::string> CP_AdsManager::bgColorsList;
std::vector<std::string> CP_AdsManager::bannerPackages;
std::vector<std::string> CP_AdsManager::bannerLinks;

void CP_AdsManager::Describe(engine::ClassBuilder<CP_AdsManager>& c) {
    c.field("rateUsDB", &CP_AdsManager::rateUsDB)
        .op("ShowInterstitial", &CP_AdsManager::ShowInterstitial)
        .op("RequestInterstitial", &CP_AdsManager::RequestInterstitial)
        .op("ClickInterstitial", &CP_AdsManager::ClickInterstitial)
        .op("CancelInterstitial", &CP_AdsManager::CancelInterstitial)
        .op("HideInterstitial", &CP_AdsManager::HideInterstitial)
        .op("RequestBanner", &CP_AdsManager::RequestBanner)
        .op("ShowBanner", &CP_AdsManager::ShowBanner)
        .op("HideBanner", &CP_AdsManager::HideBanner)
        .op("ClickBanner", &CP_AdsManager::ClickBanner)
        .op("ShowRateUsDB", &CP_AdsManager::ShowRateUsDB)
        .op("CloseRateUsDB", &CP_AdsManager::CloseRateUsDB);
}

bool CP_AdsManager::IsAppInstalled(const std::string& package) {
    auto* android = platform::services().android;
    if (!android) return false; // no device to ask: nothing counts as installed
    if (!AppControllerAds::PutOffLogs)
        engine::log::info("IsAppInstalled: getLaunchIntentForPackage ", package);
    const platform::LaunchIntentQuery answer = android->launchIntentForPackage(package);
    if (answer.outcome == platform::LaunchIntentQuery::Outcome::Failed) {
        engine::log::info("IsAppInstalled: ", package, ": ", answer.text);
        return false;
    }
    engine::log::info("IsAppInstalled: ", package, ": ", answer.launchable() ? answer.text : "null");
    return answer.launchable();
}

// The display's operations; the own interstitial and banner fill these in.
void CP_AdsManager::Awake() {
    gameObject()->setSurvivesSceneLoad(true);
    cp = this;
}
void CP_AdsManager::Update() {}
void CP_AdsManager::ShowInterstitial() {}
void CP_AdsManager::RequestInterstitial() {}
void CP_AdsManager::UpdateIntList(int) {}
void CP_AdsManager::LoadingInterstitial() {}
bool CP_AdsManager::InterstitialIsLoaded() const {
    return LoadedInst != nullptr;
}
void CP_AdsManager::ShowCustomInterstitial() {}
bool CP_AdsManager::InterstitialShowing() const {
    return InterstitialShowed;
}
void CP_AdsManager::ClickInterstitial() {}
void CP_AdsManager::CancelInterstitial() {}
void CP_AdsManager::HideInterstitial() {}
void CP_AdsManager::RequestBanner() {}
void CP_AdsManager::UpdateBannerList(int) {}
bool CP_AdsManager::BannerIsLoaded() const {
    return LoadedBanner != nullptr;
}
void CP_AdsManager::ShowBanner() {}
void CP_AdsManager::ShowBannerVisual() {}
void CP_AdsManager::HideBanner() {}
bool CP_AdsManager::BannerShowing() const {
    return BannerShowed;
}
void CP_AdsManager::ClickBanner() {}
void CP_AdsManager::ShowRateUsDB() {}
void CP_AdsManager::CloseRateUsDB() {}
engine::Routine CP_AdsManager::bannerImageLoading(std::string) {
    co_return;
}
