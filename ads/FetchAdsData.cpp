/*
 * Reads the cross-promotion feed as a chain of routines, one download after another: the main
 * document gives the addresses of two more, the banner document fills the banner list, and the
 * interstitial document starts a scan that fetches pictures one at a time. Each readable document
 * replaces ratingDictionary, so a step takes what it needs before the next document is scanned.
 * Addresses and counts pass between steps through the preference store, so a value missing from a
 * document can come from an earlier run. Results go into CP_AdsManager's static lists and counts,
 * and the display is called once banners are settled and again at the first interstitial picture.
 * The interstitial scan keeps its place in myLocalCounter, which ReadAds and GetImage move through
 * advance until endScan closes it.
 */
#include "ads/FetchAdsData.h"

#include "ads/CP_AdsManager.h"
#include "ads/DecimalText.h"
#include "base/Log.h"
#include "base/OutsideText.h"
#include "base/RunState.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ports/Application.h"
#include "platform/HttpClient.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {
// Holds the state that belongs to the run and not to one component; the two static members below
// are references into it, so a change through either name is seen through the other.
engine::RunStateSlot<FetchAdsData::RunState> feedState("FetchAdsData");
} // namespace

std::optional<std::string>& FetchAdsData::addressGivenByProgram = feedState.value.addressGivenByProgram;
InterstitialPictures& FetchAdsData::keptPictures = feedState.value.keptPictures;

namespace {

namespace log = engine::log;

const std::string gameKey = "Game"; // the package key of game n is "Game" followed by n

// Services may go between two steps (a test's end); a step that finds none stops quietly.
platform::PreferenceStore* store() {
    auto* prefs = platform::services().prefs;
    if (!prefs) log::info("FetchAdsData: no preference store; the feed stops");
    return prefs;
}

platform::HttpClient* client() {
    auto* http = platform::services().http;
    if (!http) log::info("FetchAdsData: no HTTP client; the feed stops");
    return http;
}

// The picture keys of an upright portrait screen, else the landscape ones. No screen to ask: the
// game's own orientation, portrait.
bool uprightPortrait() {
    // Only the exact value Portrait counts; every other orientation selects the landscape keys.
    const engine::Application* app = engine::engine().ports().app;
    return !app || app->orientation() == engine::Orientation::Portrait;
}

// The game numbers from 0 up to below `count` that have a package entry, ascending: the only ones
// the banner loop can accept, found from the document's own keys however large its count.
std::vector<int> gameNumbersBelow(const FeedScan::Dictionary& entries, int count) {
    // The map is sorted, so all keys that begin with "Game" lie together from lower_bound on, and
    // the walk stops at the first that does not. With a count of 3 and the keys Game0, Game10 and
    // Game2, the result is 0 and 2. A count of zero or less gives an empty list.
    std::vector<int> out;
    for (auto it = entries.lower_bound(gameKey); it != entries.end() && it->first.starts_with(gameKey);
         ++it) {
        const std::string_view digits = std::string_view(it->first).substr(gameKey.size());
        const auto n = DecimalText::parse(digits);
        // "Game" + n is written without sign or leading zeros: "Game07" is no game's key.
        if (!n || *n < 0 || *n >= count || std::to_string(*n) != digits) continue;
        out.push_back(*n);
    }
    // The map orders keys as text, which puts Game10 before Game2; the sort restores the numeric
    // order in which banners are listed.
    std::sort(out.begin(), out.end());
    return out;
}

// Also reached when the banner document failed to download, so the count logged here may be 0 and
// the display is still asked.
void askDisplayForBanner() {
    if (!CP_AdsManager::cp.live()) {
        log::info("FetchAdsData: no cross-promotion display to hand the banners to");
        return;
    }
    log::info("FetchAdsData: banner step over with ", CP_AdsManager::totalBannerLinks,
              " banners; the display requests its first");
    CP_AdsManager::cp->RequestBanner();
}

void askDisplayForInterstitial() {
    if (!CP_AdsManager::cp.live()) {
        log::info("FetchAdsData: no cross-promotion display to hand the first picture to");
        return;
    }
    log::info("FetchAdsData: the first picture is in; the display prepares its first own interstitial");
    CP_AdsManager::cp->RequestInterstitial();
}

} // namespace

// Apart from mainPlistUrl and GameCategoriesList, these fields hold keys or key prefixes, not feed
// data: some name entries of a document, some name preferences, and some (Repeat,
// BannerRefreshTime) serve as both.
void FetchAdsData::Describe(engine::ClassBuilder<FetchAdsData>& c) {
    c.field("CPF", &FetchAdsData::CPF)
        .field("NOIG", &FetchAdsData::NOIG)
        .field("NOBG", &FetchAdsData::NOBG)
        .field("Repeat", &FetchAdsData::Repeat)
        .field("Category", &FetchAdsData::Category)
        .field("BgColor", &FetchAdsData::BgColor)
        .field("IntCrossPromoFirst", &FetchAdsData::IntCrossPromoFirst)
        .field("NumberOfGames", &FetchAdsData::NumberOfGames)
        .field("PortIntImage", &FetchAdsData::PortIntImage)
        .field("landIntImage", &FetchAdsData::landIntImage)
        .field("BannerRefreshTime", &FetchAdsData::BannerRefreshTime)
        .field("PortBannerImage", &FetchAdsData::PortBannerImage)
        .field("landBannerImage", &FetchAdsData::landBannerImage)
        .field("BannerLinks", &FetchAdsData::BannerLinks)
        .field("InterstitialLinks", &FetchAdsData::InterstitialLinks)
        .field("mainPlistUrl", &FetchAdsData::mainPlistUrl)
        .field("GameCategoriesList", &FetchAdsData::GameCategoriesList);
}

// Clears what an earlier feed left in the static lists before a new chain starts, because those
// lists outlive the component that filled them.
void FetchAdsData::Awake() {
    log::info("FetchAdsData: this game's category is ", categoryName(GameCategoriesList));
    CP_AdsManager::interstitialGames = {};
    CP_AdsManager::bannerGames = {};
    keptPictures.clear();
    // The counts go with the lists: a count above its list would send the display past its end.
    CP_AdsManager::totalInterstitialLinks = 0;
    CP_AdsManager::totalBannerLinks = 0;
    // The chain waits on several downloads and its state lives in this component, so the object
    // has to outlast a change of scene.
    gameObject()->setSurvivesSceneLoad(true);
    platform::PreferenceStore* prefs = store();
    if (!prefs) return;
    // 0 until the feed is created a second time after installation: no rate-us in the first run.
    prefs->setInt("ShowRateUS", prefs->hasKey("ShowRateUS") ? 1 : 0);
    // An address given by the program wins over the field even when it is empty, in which case
    // portLandCheck stops at once.
    StartRoutine(portLandCheck(addressGivenByProgram.value_or(mainPlistUrl)));
}

// Null means the key is absent, which differs from a key with an empty value. The pointer leads
// into ratingDictionary and is good only until scan replaces the dictionary.
const std::string* FetchAdsData::entry(const std::string& key) const {
    const auto found = ratingDictionary.find(key);
    return found == ratingDictionary.end() ? nullptr : &found->second;
}

// The number is appended in plain decimal: numbered(gameKey, 3) looks up "Game3".
const std::string* FetchAdsData::numbered(const std::string& prefix, int n) const {
    return entry(prefix + std::to_string(n));
}

// Null only when there is no HTTP client. An empty address is logged but still passed on, so the
// caller learns the outcome from the request's error.
std::shared_ptr<platform::HttpRequest> FetchAdsData::download(const char* document,
                                                              const std::string& address) {
    platform::HttpClient* http = client();
    if (!http) return nullptr;
    if (address.empty()) log::info("FetchAdsData: no address for the ", document, " feed document");
    // The main document's network bounds where the later downloads may connect.
    const bool main = std::string_view(document) == "main";
    // www holds just the latest request; the routines keep their own pointer across the wait, so a
    // later download that replaces www does not take theirs away.
    return www = main ? http->getMainDocument(address) : http->getText(address);
}

// On failure the previous dictionary stays as it was; on success it is replaced whole, not merged,
// so entries of the former document are gone. The last parameter only completes the log line.
bool FetchAdsData::scan(const char* document, const std::string& body, const char* otherwise) {
    auto scanned = FeedScan::manipulateXMLString(body);
    if (!scanned) {
        log::info("FetchAdsData: the ", document,
                  " feed document cannot be read (a key without a value, or a key twice); ", otherwise);
        return false;
    }
    ratingDictionary = std::move(*scanned);
    return true;
}

// The address is taken by value, here and in the other routines, because a routine goes on after
// its caller has returned and a reference could dangle by then.
engine::Routine FetchAdsData::portLandCheck(std::string address) {
    if (address.empty()) {
        log::info("FetchAdsData: no address for the main feed document; no cross-promotion in this run");
        co_return;
    }
    const std::shared_ptr<platform::HttpRequest> request = download("main", address);
    if (!request) co_return;
    co_await engine::WaitFor{request};

    if (!request->error().empty()) {
        log::info("FetchAdsData: main feed document: ", engine::outsideText(request->error()));
        co_return;
    }
    if (!scan("main", request->body(), "the feed stops")) co_return;
    platform::PreferenceStore* prefs = store();
    if (!prefs) co_return;
    // A link missing from the document leaves the stored one untouched, so the steps that read it
    // back go on with the address of an earlier run.
    if (const std::string* link = entry(InterstitialLinks)) prefs->setString("InterstitialLink", *link);
    if (const std::string* link = entry(BannerLinks)) prefs->setString("BannerLink", *link);
    StartRoutine(GetBannerUrl(prefs->getString("BannerLink")));
}

engine::Routine FetchAdsData::GetBannerUrl(std::string address) {
    const std::shared_ptr<platform::HttpRequest> request = download("banner", address);
    if (!request) co_return;
    co_await engine::WaitFor{request};

    platform::PreferenceStore* prefs = store();
    if (!prefs) co_return;
    // The two failures differ: a failed download costs only the banners and the chain goes on,
    // while a document that arrives but cannot be used ends the chain, with no interstitial
    // document and no request to the display.
    if (request->error().empty()) {
        if (!readBannerDocument(request->body(), *prefs)) co_return;
    } else {
        log::info("FetchAdsData: banner feed document: ", engine::outsideText(request->error()),
                  "; no own banner in this run, on to the interstitial document");
    }
    // The banner document has been read in full by now, so the next one may replace
    // ratingDictionary.
    StartRoutine(GetInterstitialUrl(prefs->getString("InterstitialLink")));
    askDisplayForBanner();
}

bool FetchAdsData::readBannerDocument(const std::string& body, platform::PreferenceStore& prefs) {
    if (!scan("banner", body, "the feed stops")) return false;
    // Stored first and read back below, so a document without a count falls back on the one stored
    // earlier. The interstitial document gets no such fallback.
    if (const std::string* count = entry(NumberOfGames)) prefs.setString(NOBG, *count);
    if (const std::string* seconds = entry(BannerRefreshTime)) prefs.setString(BannerRefreshTime, *seconds);

    const std::string countText = prefs.getString(NOBG);
    const auto count = DecimalText::parse(countText);
    if (!count) {
        log::info("FetchAdsData: the banner game count '", engine::outsideText(countText),
                  "' is not a decimal integer; the feed stops");
        return false;
    }
    // Provisional: it is the document's count, and both ways out after the loop starts set it to
    // the number of banners really listed. Nothing in between waits, so no other routine step runs
    // while it is too high.
    CP_AdsManager::totalBannerLinks = *count;
    const bool portrait = uprightPortrait();
    const std::string_view own = categoryName(GameCategoriesList);
    // A number without a package entry is skipped, so visiting only those with one is the same loop.
    for (const int n : gameNumbersBelow(ratingDictionary, *count)) {
        const std::string* package = numbered(gameKey, n);
        const std::string* category = numbered(Category, n);
        if (!package || !category) continue;
        // A game already on the device is not advertised, and one of another category is passed
        // over too. Both tests come before the picture lookup, so a missing picture matters only
        // for a game that would be shown.
        if (CP_AdsManager::IsAppInstalled(*package)) continue;
        if (*category != own) continue;
        const std::string pictureKey = (portrait ? PortBannerImage : landBannerImage) + std::to_string(n);
        const std::string* picture = entry(pictureKey);
        if (!picture) {
            log::info("FetchAdsData: banner game ", n, " (", engine::outsideText(*package), ") has no ",
                      pictureKey, "; the feed stops");
            // The banners accepted so far stay listed and the count is brought down to them: if
            // games 0, 1 and 2 all qualify and game 1 has no picture, the list holds game 0 and
            // the count is 1.
            CP_AdsManager::totalBannerLinks = static_cast<int>(CP_AdsManager::bannerLinks.size());
            return false;
        }
        CP_AdsManager::bannerGames.push_back({*package, *picture});
    }
    CP_AdsManager::totalBannerLinks = static_cast<int>(CP_AdsManager::bannerLinks.size());
    return true;
}

engine::Routine FetchAdsData::GetInterstitialUrl(std::string address) {
    const std::shared_ptr<platform::HttpRequest> request = download("interstitial", address);
    if (!request) co_return;
    co_await engine::WaitFor{request};

    if (!request->error().empty()) {
        log::info("FetchAdsData: interstitial feed document ", engine::outsideText(address), ": ",
                  engine::outsideText(request->error()), "; no own interstitial in this run");
        co_return;
    }
    platform::PreferenceStore* prefs = store();
    if (!prefs || !readInterstitialDocument(request->body(), *prefs)) co_return;
    ReadAds();
}

bool FetchAdsData::readInterstitialDocument(const std::string& body, platform::PreferenceStore& prefs) {
    if (!scan("interstitial", body, "no own interstitial in this run")) return false;
    if (const std::string* first = entry(IntCrossPromoFirst)) {
        prefs.setString(CPF, *first);
    } else {
        log::info("FetchAdsData: the interstitial feed document has no ", IntCrossPromoFirst);
    }
    if (const std::string* repeat = entry(Repeat)) prefs.setString(Repeat, *repeat);

    // The count must be in this document; a stored one is not used in its place. The two
    // preferences above are already written by then and stay so even if the count is refused.
    const std::string* countText = entry(NumberOfGames);
    const auto count = countText ? DecimalText::parse(*countText) : std::nullopt;
    if (!count) {
        log::info("FetchAdsData: the interstitial game count ",
                  countText ? "'" + engine::outsideText(*countText) + "'" : "(none)",
                  " is not a decimal integer; no own interstitial in this run");
        return false;
    }
    // Ends at the first gap: a count past the document's entries fails within them.
    for (int n = 0; n < *count; ++n)
        if (!numbered(Category, n)) {
            log::info("FetchAdsData: the interstitial feed document counts ", *count, " games but has no ",
                      Category, n, "; no own interstitial in this run");
            return false;
        }
    // Written only after every counted game was found to have a category, so a refused document
    // leaves the stored count alone.
    prefs.setString(NOIG, *countText);
    myLocalCounter = 0;
    // Read back as stored; a store that failed to write keeps the value in memory, so this is it.
    const auto total = DecimalText::parse(prefs.getString(NOIG));
    if (!total) return false;
    // During the scan this is the document's count and the limit that advance tests; endScan later
    // turns it into the number of listed pictures.
    CP_AdsManager::totalInterstitialLinks = *total;
    return true;
}

// Runs until a picture must be downloaded, then returns, and GetImage calls it again for the next
// game. Take four games: 0 is installed, 1 needs a download, 2 has the same picture address as 1,
// and 3 is of another category. The first call skips 0 and returns at 1. After the download the
// second call gives 2 the shared picture, skips 3 and ends the scan with a count of 2.
void FetchAdsData::ReadAds() {
    // Asked anew on each call, so a screen turned during a download changes the picture keys used
    // for the games after it.
    const bool portrait = uprightPortrait();
    const std::string_view own = categoryName(GameCategoriesList);
    // Skipped games are handled here one after the other, and so is a game whose picture is in
    // already; a game whose picture is to be downloaded waits for it. A gap ends the scan, so it
    // never runs past the document's entries.
    for (;;) {
        const int p = myLocalCounter;
        const std::string* package = numbered(gameKey, p);
        const std::string* category = numbered(Category, p);
        if (!package || !category) break;
        if (!CP_AdsManager::IsAppInstalled(*package) && *category == own) {
            const std::string* colour = numbered(BgColor, p);
            const std::string pictureKey = (portrait ? PortIntImage : landIntImage) + std::to_string(p);
            const std::string* picture = entry(pictureKey);
            if (colour && picture) {
                // The position stays on this game and the scan stays open; GetImage is now the one
                // to advance or end it, so falling through to endScan here would close it too
                // early.
                if (acceptGame(*package, *colour, *picture)) return;
            } else {
                // When both entries are missing, only the colour is named in the log.
                log::info("FetchAdsData: interstitial game ", p, " (", engine::outsideText(*package),
                          ") has no ", colour ? pictureKey : BgColor + std::to_string(p), "; it is left out");
            }
        }
        if (!advance()) break;
    }
    endScan();
}

// True means a GetImage routine has taken over the scan and the caller must stop. False means the
// caller goes on to the next game, whether this one was listed with a shared picture or left out.
bool FetchAdsData::acceptGame(const std::string& package, const std::string& colour,
                              const std::string& address) {
    try {
        // The game is listed before its picture exists and marked as waiting. Each later path must
        // settle that mark, either through givePicture or by taking the game back, before another
        // game is pushed.
        CP_AdsManager::interstitialGames.pushWaiting({package, colour, nullptr});
    } catch (const std::bad_alloc&) {
        log::info("FetchAdsData: interstitial game ", engine::outsideText(package),
                  ": there is no memory to list it; it is left out");
        return false;
    }
    // Looked up before the budget is tested, because a shared picture needs no new download and
    // can be given even when the budget is spent.
    if (const std::shared_ptr<engine::Sprite> shared = keptPictures.find(address)) {
        log::info("FetchAdsData: interstitial picture ", engine::outsideText(address), " is in already; ",
                  engine::outsideText(package), " shares it");
        givePicture(shared);
        return false;
    }
    // With less than one pixel's worth of bytes left no picture could fit, so the download is not
    // started.
    if (keptPictures.bytesLeft() < InterstitialPictures::bytesPerPixel) {
        log::info("FetchAdsData: interstitial picture ", engine::outsideText(address), " (",
                  engine::outsideText(package), "): the pictures' budget is spent; its game is left out");
        CP_AdsManager::interstitialGames.takeBackWaiting();
        return false;
    }
    // Starting a routine may need memory for its frame; if that fails, no routine exists to settle
    // the waiting game, so it is taken back here.
    try {
        StartRoutine(GetImage(address));
    } catch (const std::bad_alloc&) {
        log::info("FetchAdsData: interstitial picture ", engine::outsideText(address), " (",
                  engine::outsideText(package), "): there is no memory to download it; its game is left out");
        CP_AdsManager::interstitialGames.takeBackWaiting();
        return false;
    }
    return true;
}

// Ends the wait of the game at hand, for a fresh download and a shared picture alike; when no game
// is waiting it does nothing.
void FetchAdsData::givePicture(const std::shared_ptr<engine::Sprite>& picture) {
    InterstitialGame* game = CP_AdsManager::interstitialGames.waiting();
    if (!game) return;
    game->picture = picture;
    CP_AdsManager::interstitialGames.stopWaiting();
    const std::size_t pictures = CP_AdsManager::interstitalLinks.size();
    // Equality makes the display start on the first picture while the scan goes on; the second
    // gives 2 and does not ask again.
    if (pictures == 1) askDisplayForInterstitial();
    log::info("FetchAdsData: ", pictures, " interstitial pictures");
}

engine::Routine FetchAdsData::GetImage(std::string address) {
    const InterstitialGame* waiting = CP_AdsManager::interstitialGames.waiting();
    // Copied for the log lines, since the list may change during the wait and the pointer may no
    // longer be good afterwards.
    const std::string package = waiting ? waiting->package : std::string();
    platform::HttpClient* http = client();
    if (!http) {
        // Without a client no later picture could be fetched either, so the scan ends here instead
        // of moving on to the next game.
        CP_AdsManager::interstitialGames.takeBackWaiting();
        endScan();
        co_return;
    }
    // Kept no larger than the display draws it (the whole screen when there is no display to
    // ask), and refused by the download itself when it would pass what is left of the budget.
    platform::PictureFit fit =
        CP_AdsManager::cp.live() ? CP_AdsManager::cp->interstitialPictureFit() : platform::PictureFit{};
    // The scan downloads one picture at a time, so no other download of this scan uses up the
    // budget between this reading and the picture's arrival.
    fit.maxBytes = keptPictures.bytesLeft();
    const std::shared_ptr<platform::PictureRequest> picture = http->getPicture(address, fit);
    www = picture;
    co_await engine::WaitFor{picture};

    if (!picture->error().empty()) {
        log::info("FetchAdsData: interstitial picture ", engine::outsideText(picture->error()), " (",
                  engine::outsideText(package), "); its game is left out");
        CP_AdsManager::interstitialGames.takeBackWaiting();
    } else if (!CP_AdsManager::interstitialGames.waiting()) {
        // The game was taken off the list meanwhile: its picture has no place.
        log::info("FetchAdsData: interstitial picture ", engine::outsideText(address),
                  " arrived for a game no longer listed");
    } else {
        std::string refused;
        // A picture the download kept larger than it was asked is measured here too.
        if (const auto kept = keptPictures.keep(address, picture->texture(), refused)) {
            givePicture(kept);
        } else {
            log::info("FetchAdsData: interstitial picture ", engine::outsideText(address), " (",
                      engine::outsideText(package), "): ", refused, "; its game is left out");
            CP_AdsManager::interstitialGames.takeBackWaiting();
        }
    }
    // Success, failure, refusal and a delisted game all meet here, so a picture that fails costs
    // only its own game. ReadAds may start a new GetImage for the next one, and this routine then
    // finishes.
    if (advance()) {
        ReadAds();
    } else {
        endScan();
    }
}

// With a count of 3, moving from 1 to 2 gives true and from 2 to 3 gives false. It is meaningful
// only before endScan, which overwrites the count it compares with.
bool FetchAdsData::advance() {
    // The position only passes the count's last game, so it never runs past 2147483647.
    ++myLocalCounter;
    return myLocalCounter < CP_AdsManager::totalInterstitialLinks;
}

// Replaces the document's count with the number of pictures listed, so the display's limit matches
// its list: a document that counts 10 games of which 3 were accepted leaves 3.
void FetchAdsData::endScan() {
    CP_AdsManager::totalInterstitialLinks = static_cast<int>(CP_AdsManager::interstitalLinks.size());
    log::info("FetchAdsData: interstitial scan over with ", CP_AdsManager::totalInterstitialLinks,
              " own interstitials");
}
