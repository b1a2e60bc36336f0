#pragma once
// The maker's own cross-promotion on screen: the full-screen own interstitial (chosen against the
// ad network's at each ad moment), the small own banner that stands in while the network's banner
// is not up, and the rate-us dialog. One component for the whole run, in the first scene; the
// cross-promotion lists it shows from are static and filled by the feed (FetchAdsData).
//
// Its scene object's children, by position: 0 unused, 1 the banner panel (its first child the
// banner picture), 2 the interstitial panel (tinted background; its first child the picture, kept
// in aspect). The rate-us dialog (rateUsDB) sits beside them, so all of it survives scene loads.
//
// Positions into the lists are checked wherever they are used: the back key's delayed closes, the
// feed still downloading and games removed as installed can all leave a position past an end.

#include "ads/CrossPromotionGames.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "platform/PictureRequest.h"

#include <memory>
#include <string>

namespace engine {
class Image;
} // namespace engine

class CP_AdsManager : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<CP_AdsManager>& c);

    engine::Ref<engine::GameObject> rateUsDB; // the rate-us dialog, set in the scene

    // Static state for the whole run, never stored; a fresh run starts it as written here.
    struct RunState {
        bool BannerShowed = false;
        bool InterstitialShowed = false;
        int bannerlinkNumber = -1;
        int bannerShownID = 0;
        int BannerFirstTime = 0;
        int linkNumber = 0;
        std::shared_ptr<engine::Sprite> LoadedInst;
        std::shared_ptr<engine::Sprite> LoadedBanner;
        int totalInterstitialLinks = 0;
        int totalBannerLinks = 0;
        // Banner pictures that failed one after the other since the last that arrived.
        int bannerFailuresInARow = 0;
        engine::Ref<CP_AdsManager> cp;
        // Made anew (empty) by the feed each time it is created.
        InterstitialGames interstitialGames;
        BannerGames bannerGames;

        bool operator==(const RunState&) const = default;
    };
    static bool& BannerShowed;
    static bool& InterstitialShowed;
    static int& bannerlinkNumber;
    static int& bannerShownID;
    static int& BannerFirstTime;
    static int& linkNumber;
    static std::shared_ptr<engine::Sprite>& LoadedInst;
    static std::shared_ptr<engine::Sprite>& LoadedBanner;
    static int& totalInterstitialLinks;
    static int& totalBannerLinks;
    static int& bannerFailuresInARow;
    static engine::Ref<CP_AdsManager>& cp;

    // The games the feed accepted, one record each; a game is listed and taken off here, whole.
    static InterstitialGames& interstitialGames;
    static BannerGames& bannerGames;
    // The cross-promotion lists, read from the games: entry k of each is game k. While a picture
    // downloads, its game is in the package and colour lists but not yet in the pictures.
    static const FieldView<InterstitialGame, std::string> interstitialPackages;
    static const FieldView<InterstitialGame, std::shared_ptr<engine::Sprite>> interstitalLinks; // pictures
    static const FieldView<InterstitialGame, std::string> bgColorsList;
    static const FieldView<BannerGame, std::string> bannerPackages;
    static const FieldView<BannerGame, std::string> bannerLinks; // picture addresses

    // A game counts as installed when the device can launch it.
    static bool IsAppInstalled(const std::string& package);

    // How large a downloaded picture is kept: the box its panel draws it in, within the screen. A
    // picture kept larger than it is ever drawn only takes memory. The whole screen when the panel
    // or its picture is not in the scene.
    platform::PictureFit interstitialPictureFit() const;
    platform::PictureFit bannerPictureFit() const;

    void Awake() override; // the creation step
    void Update() override;

    // The own interstitial.
    void ShowInterstitial();
    void RequestInterstitial();
    void UpdateIntList(int position);
    void LoadingInterstitial();
    bool InterstitialIsLoaded() const;
    void ShowCustomInterstitial();
    bool InterstitialShowing() const;
    void ClickInterstitial();
    void CancelInterstitial();
    void HideInterstitial();

    // The own banner.
    void RequestBanner();
    void UpdateBannerList(int position);
    bool BannerIsLoaded() const;
    void ShowBanner();
    void ShowBannerVisual();
    void HideBanner();
    bool BannerShowing() const;
    void ClickBanner();

    // The rate-us dialog.
    void ShowRateUsDB();
    void CloseRateUsDB();
    // The dialog's rate action: the same as the menu's rate button (RateUs::Rate), then it closes.
    void RateButton();

private:
    engine::Routine bannerImageLoading(std::string address);
    // A banner picture that did not arrive counts as its game passed over: the next game's is
    // asked for, until a whole pass through the list has brought none; then the next refresh.
    void bannerPictureFailed();
    // The show steps of the own interstitial, stopping at the first that fails; returns why, or
    // nothing when all ran.
    std::string putInterstitialOnScreen();
    void bannerBack();
    engine::GameObject* bannerPanel() const;
    engine::GameObject* interstitialPanel() const;
    // The images the panels put their pictures on; null when the scene lacks them.
    engine::Image* bannerPicture() const;
    engine::Image* interstitialPicture() const;
};
