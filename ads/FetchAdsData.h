#pragma once
// The cross-promotion feed. Once per start it downloads the maker's three documents one after the
// other (main, banner, interstitial), keeps the games of this game's own category that are not
// installed, downloads their interstitial pictures one at a time and fills the display's static
// lists (CP_AdsManager), storing a few feed values in the preference store on the way. It hands
// over to the display with RequestBanner once the banner document is done, and with
// RequestInterstitial when the first picture is in. It lives in the first scene and survives
// scene loads.
//
// Where the main document comes from: the scene's mainPlistUrl, unless the program gives an
// address (addressGivenByProgram); a headless run gets none unless told one, so no test or script
// ever reaches the maker's server.
//
// What the feed does with documents that leave something out or get it wrong:
//   - A failed download, or a document the scan cannot read, ends the chain at that step; only a
//     failed banner download goes on to the interstitial document. An empty address fails at once.
//   - A count is a decimal integer, strictly (DecimalText): any other text stops its step, as a
//     missing count does.
//   - A banner game accepted without its picture entry stops the banner step; the games before it
//     stay, and the banner count is theirs.
//   - An interstitial game accepted without its BgColor entry or its picture entry is skipped, and
//     the scan goes on with the next game.
//   - An interstitial picture that fails to download or decode takes its game off the list again,
//     and the scan goes on. A game is one record (CP_AdsManager::interstitialGames), so the three
//     interstitial lists stay aligned, and totalInterstitialLinks never counts more games than
//     pictures.
//   - Interstitial pictures are kept at the size the display draws them, and together within a
//     budget (InterstitialPictures): a game whose picture would pass it, or whose picture the
//     memory cannot be had for, is left out as a failed picture is. Games naming one address share
//     its picture, downloaded once in the run.
//   - A document's count bounds its loops only as far as the document reaches: the banner loop
//     visits the game numbers that have a "Game" entry, in order, so a count of 2147483647 costs
//     no more than the true one; the interstitial checks and scan end at the first missing entry.

#include "ads/FeedScan.h"
#include "ads/GameCategories.h"
#include "ads/InterstitialPictures.h"
#include "engine/Component.h"
#include "platform/HttpRequest.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class HttpClient;
class PreferenceStore;
} // namespace platform

class FetchAdsData : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<FetchAdsData>& c);

    // Document keys, key prefixes and preference keys. The display reads "CPF", "Repeat" and
    // "BannerRefreshTime" by those texts, so CPF, Repeat and BannerRefreshTime keep their defaults.
    std::string CPF = "CPF";
    std::string NOIG = "NumberOfInterstitialGamesVar";
    std::string NOBG = "NumberOfBannerGamesVar";
    std::string Repeat = "Repeat";
    std::string Category = "Category";
    std::string BgColor = "BgColor";
    std::string IntCrossPromoFirst = "IntCrossPromoFirst";
    std::string NumberOfGames = "NumberOfGames";
    std::string PortIntImage = "PortIntImage";
    std::string landIntImage = "landIntImage";
    std::string BannerRefreshTime = "BannerRefreshTime";
    std::string PortBannerImage = "PortBannerImage";
    std::string landBannerImage = "landBannerImage";
    std::string BannerLinks = "BannerLinks";
    std::string InterstitialLinks = "InterstitialLinks";
    std::string mainPlistUrl;                                 // set in the scene
    gameCategories GameCategoriesList = gameCategories::kids; // this game's own, set in the scene
    std::shared_ptr<platform::HttpRequest> www;               // the download of the step running
    FeedScan::Dictionary ratingDictionary;                    // the document read last
    int myLocalCounter = 0;                                   // the interstitial scan's position

    // Static state for the whole run; a fresh run starts it as written here.
    struct RunState {
        // The main document's address when the program decides it (a headless run, --feed-url,
        // --demo-feed); empty: no address, the feed stops at once. Unset: the scene's mainPlistUrl.
        std::optional<std::string> addressGivenByProgram;
        // The interstitial pictures downloaded in this run, by address; made anew with the lists.
        InterstitialPictures keptPictures;

        bool operator==(const RunState&) const = default;
    };
    static std::optional<std::string>& addressGivenByProgram;
    static InterstitialPictures& keptPictures;

    void Awake() override; // the start-up steps, then the main document

    engine::Routine portLandCheck(std::string address);
    engine::Routine GetBannerUrl(std::string address);
    engine::Routine GetInterstitialUrl(std::string address);
    engine::Routine GetImage(std::string address);
    void ReadAds();

private:
    // Starts the download of a document into www; null when there is no client to ask.
    std::shared_ptr<platform::HttpRequest> download(const char* document, const std::string& address);
    // Reads the body into ratingDictionary; false (logged, with what follows) when it cannot be read.
    bool scan(const char* document, const std::string& body, const char* otherwise);
    // False when the banner step stops the chain.
    bool readBannerDocument(const std::string& body, platform::PreferenceStore& prefs);
    // False when the interstitial document leaves no scan to run.
    bool readInterstitialDocument(const std::string& body, platform::PreferenceStore& prefs);
    // Lists an accepted game and gets its picture: shared when its address is in already, else
    // downloaded. True while the scan waits for the download; false when the scan goes on at once
    // (shared, or the game left out).
    bool acceptGame(const std::string& package, const std::string& colour, const std::string& address);
    // The waiting game's picture is in: the game is ready, and the first ready one is handed over.
    void givePicture(const std::shared_ptr<engine::Sprite>& picture);
    // The next position of the scan; false when the scan has reached the count.
    bool advance();
    void endScan();
    const std::string* entry(const std::string& key) const;
    const std::string* numbered(const std::string& prefix, int n) const;
};
