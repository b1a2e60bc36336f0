/*
 * Runs two show cycles over lists that are filled elsewhere. For the interstitial, a request puts
 * the current game's picture in LoadedInst, a show uses it up, and a close steps to the next game
 * and requests again. For the banner, a request steps the position first and downloads a picture
 * into LoadedBanner; a show moves it to the panel, sets a timer for the next show and requests the
 * following picture. Both cycles take installed games off their list, and the own banner gives way
 * to the network's banner and to the own interstitial.
 */
#include "ads/CP_AdsManager.h"

#include "ads/AppControllerAds.h"
#include "ads/ColorText.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "ads/RateUs.h"
#include "base/Log.h"
#include "base/OutsideText.h"
#include "base/RunState.h"
#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "engine/ScreenMapping.h"
#include "engine/components/AudioSource.h"
#include "engine/components/Image.h"
#include "engine/ports/Application.h"
#include "platform/Analytics.h"
#include "platform/AndroidBridge.h"
#include "platform/HttpClient.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"
#include "platform/StoreLink.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <optional>

namespace {
// Must stay above the references below: statics in one file are initialised in the order they are
// defined, and each reference binds to a field inside this slot.
engine::RunStateSlot<CP_AdsManager::RunState> crossPromotion("CP_AdsManager");
} // namespace

bool& CP_AdsManager::BannerShowed = crossPromotion.value.BannerShowed;
bool& CP_AdsManager::InterstitialShowed = crossPromotion.value.InterstitialShowed;
int& CP_AdsManager::bannerlinkNumber = crossPromotion.value.bannerlinkNumber;
int& CP_AdsManager::bannerShownID = crossPromotion.value.bannerShownID;
int& CP_AdsManager::BannerFirstTime = crossPromotion.value.BannerFirstTime;
int& CP_AdsManager::linkNumber = crossPromotion.value.linkNumber;
std::shared_ptr<engine::Sprite>& CP_AdsManager::LoadedInst = crossPromotion.value.LoadedInst;
std::shared_ptr<engine::Sprite>& CP_AdsManager::LoadedBanner = crossPromotion.value.LoadedBanner;
int& CP_AdsManager::totalInterstitialLinks = crossPromotion.value.totalInterstitialLinks;
int& CP_AdsManager::totalBannerLinks = crossPromotion.value.totalBannerLinks;
int& CP_AdsManager::bannerFailuresInARow = crossPromotion.value.bannerFailuresInARow;
engine::Ref<CP_AdsManager>& CP_AdsManager::cp = crossPromotion.value.cp;
InterstitialGames& CP_AdsManager::interstitialGames = crossPromotion.value.interstitialGames;
BannerGames& CP_AdsManager::bannerGames = crossPromotion.value.bannerGames;
const FieldView<InterstitialGame, std::string> CP_AdsManager::interstitialPackages{
    crossPromotion.value.interstitialGames, &InterstitialGame::package, WaitingGame::shown};
const FieldView<InterstitialGame, std::shared_ptr<engine::Sprite>> CP_AdsManager::interstitalLinks{
    crossPromotion.value.interstitialGames, &InterstitialGame::picture, WaitingGame::leftOut};
const FieldView<InterstitialGame, std::string> CP_AdsManager::bgColorsList{
    crossPromotion.value.interstitialGames, &InterstitialGame::colour, WaitingGame::shown};
const FieldView<BannerGame, std::string> CP_AdsManager::bannerPackages{
    crossPromotion.value.bannerGames, &BannerGame::package, WaitingGame::shown};
const FieldView<BannerGame, std::string> CP_AdsManager::bannerLinks{crossPromotion.value.bannerGames,
                                                                    &BannerGame::link, WaitingGame::shown};

namespace {

// Without a preference store the text is empty, which matches no "true" and gives no banner
// refresh.
std::string storedText(const char* key) {
    auto* prefs = platform::services().prefs;
    return prefs ? prefs->getString(key) : std::string();
}

// Without a preference store this gives 0, which keeps the rate-us dialog closed, since that needs
// a stored 1.
int storedInt(const char* key) {
    auto* prefs = platform::services().prefs;
    return prefs ? prefs->getInt(key) : 0;
}

// Without an analytics service the event is dropped, so callers need no check of their own.
void report(const std::string& eventName) {
    if (auto* analytics = platform::services().analytics) analytics->report(eventName);
}

// The application refuses a name that is not a package name (and says so in the log).
void openStorePage(const std::string& package) {
    if (auto* app = engine::engine().ports().app) app->openUri(platform::StoreLink::to(package));
}

// Sets an absolute volume and remembers no earlier one: 0 silences the sources that exist at this
// moment, and 1 puts those found then at full volume.
void setVolumeOfEverySource(float volume) {
    for (engine::AudioSource* source : engine::engine().findAll<engine::AudioSource>())
        source->volume = volume;
}

// Null when no network object is alive, so callers must test the result before using it.
GoogleMobileAdsDemoScript* wrapper() {
    return GoogleMobileAdsDemoScript::adMob.live() ? GoogleMobileAdsDemoScript::adMob.get() : nullptr;
}

// The entry at a position, or nothing when the position is outside the list.
template <class List> const typename List::value_type* at(const List& list, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(position)];
}

// A negative position is dropped here, because the cast would turn -1 into a huge index.
void eraseAt(auto& games, int position) {
    if (position >= 0) games.erase(static_cast<std::size_t>(position));
}

int sizeOf(const auto& list) {
    return static_cast<int>(list.size());
}

// "BannerRefreshTime": whole seconds, written as digits only. Anything else, and a time below one
// second (which would refresh and download every frame), gives no refresh.
std::optional<int> bannerRefreshSeconds() {
    const std::string text = storedText("BannerRefreshTime");
    int seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    // from_chars accepts a minus sign and stops at the first character that is no digit without
    // calling it an error, hence the extra tests. "30" gives 30; "30s" stops before the s, so stop
    // is not end; "-5" is refused by its sign; a number too large for int sets error.
    if (text.empty() || text.front() == '-' || error != std::errc() || stop != end) {
        engine::log::info("cp: banner refresh time '", engine::outsideText(text),
                          "' is not a whole number of seconds; no refresh");
        return std::nullopt;
    }
    // Negative numbers were refused above, so what ends here is a zero, written as "0" or "00".
    if (seconds < 1) {
        engine::log::info("cp: banner refresh time ", seconds, " s is too short; no refresh");
        return std::nullopt;
    }
    return seconds;
}

// A picture box in canvas pixels, within the screen (the game's 1080 x 1920 logical picture): no
// picture is drawn larger than that. No box: the whole screen.
platform::PictureFit fitOf(const engine::Image* picture) {
    using engine::ScreenMapping;
    // Rounds to whole pixels after clamping, so a side is at least 1 and at most the screen's:
    // against a width of 1080, a box of 0 gives 1, 400.5 gives 401 and 5000 gives 1080.
    const auto side = [](float box, float screen) {
        return static_cast<int>(std::lround(std::clamp(box, 1.0f, screen)));
    };
    platform::PictureFit fit;
    fit.width = side(picture ? picture->size.x : ScreenMapping::logicalWidth, ScreenMapping::logicalWidth);
    fit.height = side(picture ? picture->size.y : ScreenMapping::logicalHeight, ScreenMapping::logicalHeight);
    return fit;
}

} // namespace

// ShowBanner and CancelInterstitial are also the strings by which the timers below are set, so a
// rename has to change both places together.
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
        .op("CloseRateUsDB", &CP_AdsManager::CloseRateUsDB)
        .op("RateButton", &CP_AdsManager::RateButton);
}

bool CP_AdsManager::IsAppInstalled(const std::string& package) {
    auto* android = platform::services().android;
    if (!android) return false; // no device to ask: nothing counts as installed
    if (!AppControllerAds::PutOffLogs)
        engine::log::info("IsAppInstalled: getLaunchIntentForPackage ", engine::outsideText(package));
    const platform::LaunchIntentQuery answer = android->launchIntentForPackage(package);
    // A query that failed counts as not installed, so the game stays in its list and can still be
    // shown.
    if (answer.outcome == platform::LaunchIntentQuery::Outcome::Failed) {
        engine::log::info("IsAppInstalled: ", engine::outsideText(package), ": ",
                          engine::outsideText(answer.text));
        return false;
    }
    engine::log::info("IsAppInstalled: ", engine::outsideText(package), ": ",
                      answer.launchable() ? engine::outsideText(answer.text) : "null");
    return answer.launchable();
}

void CP_AdsManager::Awake() {
    gameObject()->setSurvivesSceneLoad(true);
    cp = this;
}

// Checks run anew each frame. While the network's banner is up, HideBanner is repeated, which also
// cancels a ShowBanner timer set in the meantime.
void CP_AdsManager::Update() {
    // Each press closes the interstitial once, half a second later.
    if (engine::BackKey::wentDown() && InterstitialShowed) Invoke("CancelInterstitial", 0.5f);
    // The own banner only stands in while the network's banner is not up.
    if (AppControllerAds::isAdMobBannerShowing) HideBanner();
    // Sources that a scene load brings in under the interstitial stay silent too.
    if (InterstitialShowed) setVolumeOfEverySource(0);
    // Not over an own interstitial; the network's own full-screen ad covers the game by itself.
    if (RateUs::TakeOffer(!InterstitialShowed)) {
        ShowRateUsDB();
        // ShowRateUsDB may decline because of the stored values, and the dialog may be missing, so
        // the offer is marked as made only once the dialog is seen to be open.
        if (rateUsDB.live() && rateUsDB->activeSelf()) RateUs::Offered();
    }
}

// Looked up at each call and not kept; callers must allow for null when the scene lacks the panel.
engine::GameObject* CP_AdsManager::bannerPanel() const {
    return gameObject()->child(1);
}

engine::GameObject* CP_AdsManager::interstitialPanel() const {
    return gameObject()->child(2);
}

engine::Image* CP_AdsManager::bannerPicture() const {
    engine::GameObject* panel = bannerPanel();
    if (!panel) return nullptr;
    engine::GameObject* pictureObject = panel->child(0);
    engine::Image* picture = pictureObject ? pictureObject->GetComponent<engine::Image>() : nullptr;
    // When the first child has no image, the panel's own image carries the picture.
    return picture ? picture : panel->GetComponent<engine::Image>();
}

// Has no fallback to the panel's own image, unlike the banner, because that image is the tinted
// background here.
engine::Image* CP_AdsManager::interstitialPicture() const {
    engine::GameObject* panel = interstitialPanel();
    engine::GameObject* pictureObject = panel ? panel->child(0) : nullptr;
    return pictureObject ? pictureObject->GetComponent<engine::Image>() : nullptr;
}

platform::PictureFit CP_AdsManager::interstitialPictureFit() const {
    return fitOf(interstitialPicture());
}

platform::PictureFit CP_AdsManager::bannerPictureFit() const {
    return fitOf(bannerPicture());
}

// The own interstitial.

void CP_AdsManager::ShowInterstitial() {
    GoogleMobileAdsDemoScript* network = wrapper();
    // A network interstitial that was shown but has not reported back yet counts as not ready, so
    // it is not shown a second time on top of itself.
    const bool networkReady =
        network && network->InterstitialLoaded() && !AppControllerAds::isAdmobIntLoading;
    // The stored CPF decides who goes first. With "true" the own interstitial is shown if its
    // picture is loaded, and the network's is the substitute. With any other text, or none, the
    // network's goes first and the own one fills in.
    if (storedText("CPF") == "true") {
        if (InterstitialIsLoaded()) {
            ShowCustomInterstitial();
            return;
        }
        RequestInterstitial(); // ready for the next ad moment
        if (networkReady)
            network->ShowInterstitial();
        else if (network)
            network->RequestInterstitial();
        return;
    }
    if (networkReady) {
        network->ShowInterstitial();
        return;
    }
    // The network is asked to load for a later ad moment, while this moment goes to the own
    // interstitial, which shows nothing if no picture is loaded.
    if (network) network->RequestInterstitial();
    ShowCustomInterstitial();
}

void CP_AdsManager::RequestInterstitial() {
    // Prepares the picture of the game at linkNumber without stepping on; closing an interstitial
    // does that. At the end of the list the position goes back to 0 if Repeat is "true". Otherwise
    // the total becomes 0, and with a total of 0 a request returns at once.
    engine::log::info("cp: request interstitial ", linkNumber, " of ", totalInterstitialLinks);
    if (totalInterstitialLinks < 1) return;
    // At or past the end (two closes in a row can step past it): the list has been shown through.
    if (linkNumber >= totalInterstitialLinks) {
        if (storedText("Repeat") != "true") {
            totalInterstitialLinks = 0; // no more own interstitials in this run
            return;
        }
        linkNumber = 0;
    }
    // A game whose picture has not arrived yet is left for the feed to finish; it is checked when
    // its turn comes again. A game with its picture has its package and colour with it.
    const bool arrived = at(interstitalLinks, linkNumber) != nullptr;
    if (arrived && IsAppInstalled(interstitialPackages[static_cast<std::size_t>(linkNumber)])) {
        UpdateIntList(linkNumber);
        return;
    }
    LoadingInterstitial();
}

// Takes an installed game off and requests again. With linkNumber 2 of 5, the total becomes 4 and
// position 2 names the former game 3. If the removed game was the last, the position now equals
// the total, and the request wraps or ends the list. One game goes per round, so a run of
// installed games comes to an end.
void CP_AdsManager::UpdateIntList(int position) {
    eraseAt(interstitialGames, position);
    // Counted from the pictures list, so games still waiting for their picture are not in the
    // total.
    totalInterstitialLinks = sizeOf(interstitalLinks);
    // The position now names the game after the removed one.
    RequestInterstitial();
}

void CP_AdsManager::LoadingInterstitial() {
    // Emptied first, so that a game without a picture leaves nothing loaded, instead of the
    // previous game's picture under the wrong package.
    LoadedInst = nullptr;
    if (!AppControllerAds::PutOffLogs) engine::log::info("cp: loading interstitial ", linkNumber);
    if (const auto* picture = at(interstitalLinks, linkNumber)) LoadedInst = *picture;
}

bool CP_AdsManager::InterstitialIsLoaded() const {
    return LoadedInst != nullptr;
}

void CP_AdsManager::ShowCustomInterstitial() {
    if (!AppControllerAds::PutOffLogs) engine::log::info("cp: show own interstitial ", linkNumber);
    if (!InterstitialIsLoaded()) return;
    // A failure is only logged. Steps already done, such as the silence and InterstitialShowed,
    // stay in force until a close, and because the flag is up the back key can still bring that
    // about.
    if (const std::string failure = putInterstitialOnScreen(); !failure.empty())
        engine::log::info("cp: own interstitial ", linkNumber, " not shown whole: ", failure);
}

std::string CP_AdsManager::putInterstitialOnScreen() {
    // Looked up before anything is changed, so a position with no game leaves the sound, the
    // banners and the flag untouched.
    const std::string* package = at(interstitialPackages, linkNumber);
    if (!package) return "no game at this position";
    engine::log::info("cp: own interstitial of ", engine::outsideText(platform::StoreLink::to(*package)));
    setVolumeOfEverySource(0);
    InterstitialShowed = true;
    // Both banners go down while the interstitial is up; bannerBack brings one back when it
    // closes.
    if (GoogleMobileAdsDemoScript* network = wrapper()) network->HideAdmobBanner();
    HideBanner();
    engine::GameObject* panel = interstitialPanel();
    if (!panel) return "no interstitial panel (the third child)";
    panel->SetActive(true);
    auto* background = panel->GetComponent<engine::Image>();
    if (!background) return "the interstitial panel has no image";
    const std::string* colourText = at(bgColorsList, linkNumber);
    if (!colourText) return "no background colour at this position";
    const std::optional<engine::Rgba8> colour = ColorText::hexToColor(*colourText);
    if (!colour) return "'" + *colourText + "' is not a colour";
    // Turns channels of 0 to 255 into the 0 to 1 the image uses: 51 becomes 0.2 and 255 becomes 1.
    background->color = {colour->r / 255.0f, colour->g / 255.0f, colour->b / 255.0f, colour->a / 255.0f};
    engine::Image* picture = interstitialPicture();
    if (!picture) return "the interstitial panel's first child has no image";
    picture->overrideSprite = LoadedInst;
    picture->preserveAspect = true;
    // Reported after the last step that can fail, so an interstitial that was not shown whole
    // counts as no impression.
    report("Custom Int Ad Impressions " + *package);
    // The picture is on the panel now. Emptying this makes InterstitialIsLoaded say no until a
    // request loads the next one.
    LoadedInst = nullptr;
    return {};
}

bool CP_AdsManager::InterstitialShowing() const {
    return InterstitialShowed;
}

void CP_AdsManager::ClickInterstitial() {
    LoadedInst = nullptr;
    // The tapped game has to be read before linkNumber steps on below, or the store page of the
    // next game would open.
    if (const std::string* package = at(interstitialPackages, linkNumber)) {
        openStorePage(*package);
        report("Custom Int Ad Click " + *package);
    } else {
        engine::log::info("cp: interstitial tapped at ", linkNumber,
                          ", where no game is left; nothing opened");
    }
    setVolumeOfEverySource(1);
    // The engine has no audio listener to switch back on: the sources' volumes are the sound.
    InterstitialShowed = false;
    // Steps on before the request, so the picture made ready is the next game's: after a tap at
    // position 1 of 3, the request looks at position 2.
    ++linkNumber;
    bannerBack();
    RequestInterstitial();
    if (engine::GameObject* panel = interstitialPanel()) panel->SetActive(false);
}

// Closes as a tap does, but opens no store page. It also runs from the back key's delayed call and
// does not ask whether the interstitial is still up, so linkNumber can step past the end;
// RequestInterstitial deals with that.
void CP_AdsManager::CancelInterstitial() {
    ++linkNumber;
    LoadedInst = nullptr;
    engine::log::info("cp: own interstitial closed");
    if (!AppControllerAds::PutOffLogs) engine::log::info("cp: next interstitial position ", linkNumber);
    setVolumeOfEverySource(1);
    InterstitialShowed = false;
    bannerBack();
    if (engine::GameObject* panel = interstitialPanel()) panel->SetActive(false);
    RequestInterstitial();
}

// Brings back at most one banner: the network's if its flag is up, otherwise the own one. The own
// one needs a picture waiting, because ShowBanner without one hides the panel and starts a request
// instead.
void CP_AdsManager::bannerBack() {
    if (AppControllerAds::isAdMobBannerShowing) {
        if (GoogleMobileAdsDemoScript* network = wrapper()) network->ShowAdmobBanner();
    } else if (BannerIsLoaded()) {
        ShowBanner();
    }
}

// Takes down the panel and nothing else: the sound, InterstitialShowed and the position are
// settled by ClickInterstitial or CancelInterstitial.
void CP_AdsManager::HideInterstitial() {
    if (engine::GameObject* panel = interstitialPanel()) panel->SetActive(false);
}

// The own banner.

void CP_AdsManager::RequestBanner() {
    engine::log::info("cp: request banner, ", totalBannerLinks, " in the list");
    // While the network's banner is up nothing is downloaded, and the position stays where it is.
    if (totalBannerLinks < 1 || AppControllerAds::isAdMobBannerShowing) return;
    // Stepping comes before use, so from the starting -1 a list of three is asked for as 0, 1, 2,
    // 0 and so on.
    ++bannerlinkNumber;
    if (bannerlinkNumber >= totalBannerLinks) bannerlinkNumber = 0;
    const std::string* package = at(bannerPackages, bannerlinkNumber);
    const std::string* address = at(bannerLinks, bannerlinkNumber);
    if (!package || !address) {
        engine::log::info("cp: no banner game at ", bannerlinkNumber, " (", bannerLinks.size(), " listed)");
        return;
    }
    if (IsAppInstalled(*package)) {
        UpdateBannerList(bannerlinkNumber);
        return;
    }
    StartRoutine(bannerImageLoading(*address));
}

void CP_AdsManager::UpdateBannerList(int position) {
    // Later games move down by one: if the shown game is at 3 and game 1 is removed, the shown one
    // is at 2 afterwards.
    eraseAt(bannerGames, position);
    totalBannerLinks = sizeOf(bannerLinks);
    // The game on the panel moved down with the rest, so a tap still opens its page.
    if (position < bannerShownID) --bannerShownID;
    // With no game left, the panel must not stay up with nothing behind a tap. The request below
    // then returns at its first test.
    if (totalBannerLinks == 0) {
        CancelInvoke("ShowBanner");
        HideBanner();
    }
    // Comes back here if the next game is installed too. Each round takes one game off, so this
    // ends with a download or an empty list.
    RequestBanner();
}

// The address is taken by value because the coroutine lives on after its caller returns. A
// reference into the list could dangle if that game were removed during the download.
engine::Routine CP_AdsManager::bannerImageLoading(std::string address) {
    auto* http = platform::services().http;
    if (!http) {
        engine::log::info("cp: no downloads on this device; banner ", engine::outsideText(address),
                          " not loaded");
        co_return;
    }
    const std::shared_ptr<platform::PictureRequest> request = http->getPicture(address, bannerPictureFit());
    // Other code runs while this waits. The position, the lists and the network's banner may all
    // have changed on return, so the code below reads them again instead of relying on earlier
    // values.
    co_await engine::WaitFor{request};
    // A later request went to another game meanwhile: its picture is the one to wait for, so the
    // panel's picture and the game a tap opens stay the same, and this one neither shows nor fails.
    if (const std::string* current = at(bannerLinks, bannerlinkNumber); !current || *current != address) {
        engine::log::info("cp: banner ", engine::outsideText(address),
                          " arrived after a newer request; dropped");
        co_return;
    }
    if (!request->error().empty()) {
        engine::log::info("cp: banner ", engine::outsideText(address),
                          " not loaded: ", engine::outsideText(request->error()));
        bannerPictureFailed();
        co_return;
    }
    const std::shared_ptr<engine::Texture>& texture = request->texture();
    // Running out of memory is handled like a failed download, so the next game gets its turn and
    // the exception does not leave the routine.
    try {
        LoadedBanner = engine::Sprite::create(
            texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
            {0.5f, 0.5f}, 100);
    } catch (const std::bad_alloc&) {
        engine::log::info("cp: banner ", engine::outsideText(address),
                          " not loaded: there is no memory to keep it");
        bannerPictureFailed();
        co_return;
    }
    // An arrived picture ends the row of failures, so the next failure starts counting a whole
    // pass from 1.
    bannerFailuresInARow = 0;
    if (!AppControllerAds::PutOffLogs) engine::log::info("cp: banner picture ", texture->width(), " wide");
    // The run's first picture shows itself, unless the network's banner is up. Later ones wait in
    // LoadedBanner until ShowBanner is called, by its timer or after an interstitial closes.
    if (BannerFirstTime == 0) {
        BannerFirstTime = 1;
        if (!AppControllerAds::isAdMobBannerShowing && BannerIsLoaded()) ShowBanner();
    }
}

void CP_AdsManager::bannerPictureFailed() {
    ++bannerFailuresInARow;
    // With three games, the first and second failures in a row each ask for another game; the
    // third makes 3 of 3 and ends the pass.
    if (bannerFailuresInARow < totalBannerLinks) {
        RequestBanner(); // the next game's picture, in this game's place
        return;
    }
    // A whole pass brought no picture: asking again at once would only download in a loop.
    bannerFailuresInARow = 0;
    engine::log::info("cp: no banner picture of the ", totalBannerLinks,
                      " games arrived; the next refresh asks again");
    // Before the run's first picture no refresh is counting down: one is set going, so the banner
    // still comes once the pictures can be had. Later the refresh shown last is still due.
    if (BannerFirstTime != 0 || totalBannerLinks < 1 || AppControllerAds::isAdMobBannerShowing ||
        IsInvoking("ShowBanner"))
        return;
    // When this timer fires, ShowBanner finds no picture loaded and requests one, which starts a
    // new pass through the list.
    if (const std::optional<int> seconds = bannerRefreshSeconds())
        Invoke("ShowBanner", static_cast<float>(*seconds));
}

bool CP_AdsManager::BannerIsLoaded() const {
    return LoadedBanner != nullptr;
}

void CP_AdsManager::ShowBanner() {
    // Called for the first picture, by its own timer and after an interstitial closes. A call that
    // finds a picture uses it up and, given a refresh time, sets the next call, so the banner
    // keeps changing by itself.
    const int count = totalBannerLinks;
    engine::GameObject* panel = bannerPanel();
    if (panel) panel->SetActive(false);
    if (count < 1) return;
    // A direct call replaces the refresh still counting down, so two timers never run side by
    // side.
    CancelInvoke("ShowBanner");
    if (!BannerIsLoaded()) {
        // Hidden until an own interstitial closes with a picture waiting.
        BannerShowed = false;
        RequestBanner();
        return;
    }
    BannerShowed = true;
    // Noted before the request below moves bannerlinkNumber on, because taps and impressions must
    // keep naming the game on the panel.
    bannerShownID = bannerlinkNumber;
    if (engine::Image* picture = bannerPicture()) picture->sprite = LoadedBanner;
    // Emptied so that the next refresh waits for a new picture and does not show this one again.
    LoadedBanner = nullptr;
    if (!AppControllerAds::isAdMobBannerShowing) ShowBannerVisual();
    const std::optional<int> seconds = bannerRefreshSeconds();
    // Without a refresh time the banner stays as it is, and no further picture is requested.
    if (!seconds) return;
    // Set before the request, which may remove the last games as installed and must then find this
    // timer to cancel it.
    Invoke("ShowBanner", static_cast<float>(*seconds));
    RequestBanner(); // the next picture loads while this one is on screen
}

void CP_AdsManager::ShowBannerVisual() {
    if (engine::GameObject* panel = bannerPanel()) panel->SetActive(true);
    // Uses bannerShownID, the game on the panel, since bannerlinkNumber may name one whose picture
    // is still downloading.
    if (const std::string* package = at(bannerPackages, bannerShownID))
        report("Custom Banner Impression " + *package);
}

// Cancelling the timer stops the refresh until something calls ShowBanner again. A picture in
// LoadedBanner is kept, and bannerBack looks for it.
void CP_AdsManager::HideBanner() {
    BannerShowed = false;
    CancelInvoke("ShowBanner");
    if (engine::GameObject* panel = bannerPanel()) panel->SetActive(false);
}

bool CP_AdsManager::BannerShowing() const {
    return BannerShowed;
}

void CP_AdsManager::ClickBanner() {
    // The banner and its refresh carry on after a tap, unlike the interstitial, which a tap
    // closes.
    const std::string* package = at(bannerPackages, bannerShownID);
    if (!package) {
        engine::log::info("cp: banner tapped at ", bannerShownID, ", where no game is left; nothing opened");
        return;
    }
    openStorePage(*package);
    report("Custom Banner Click " + *package);
}

// The rate-us dialog.

void CP_AdsManager::ShowRateUsDB() {
    // Opens only with ShowRateUS stored as exactly 1 and Rated still 0, whoever calls it; Update
    // therefore checks afterwards whether the dialog came up.
    if (storedInt("ShowRateUS") != 1 || storedInt("Rated") != 0) return;
    if (rateUsDB.live()) rateUsDB->SetActive(true);
}

// Writes no stored value, so closing the dialog does not count as having rated.
void CP_AdsManager::CloseRateUsDB() {
    if (rateUsDB.live()) rateUsDB->SetActive(false);
}

void CP_AdsManager::RateButton() {
    RateUs::Rate();
    CloseRateUsDB();
}
