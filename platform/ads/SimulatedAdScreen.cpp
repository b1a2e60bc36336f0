/*
 * Translates a snapshot of the simulated network into the overlay a desktop draws. It works on the
 * snapshot's own copied values, so it needs no lock and changes nothing.
 */
#include "platform/ads/SimulatedAdScreen.h"

namespace platform {

AdOverlay SimulatedAdScreen::overlay() const {
    AdOverlay o;
    o.bannerShown = bannerStrip.visible;
    o.bannerWidthDp = bannerStrip.size.width;
    o.bannerHeightDp = bannerStrip.size.height;
    o.screenWidthDp = safeAreaWidth;
    // The one position value is split in two: this switch picks the vertical place and the tests
    // below the side, so BottomRight becomes Bottom and Right. Top, Centre and Bottom leave
    // bannerAlign at the overlay's default.
    switch (bannerStrip.position) {
    case AdPosition::Top:
    case AdPosition::TopLeft:
    case AdPosition::TopRight:
        o.bannerPlace = AdOverlay::BannerPlace::Top;
        break;
    case AdPosition::Centre:
        o.bannerPlace = AdOverlay::BannerPlace::Centre;
        break;
    case AdPosition::Bottom:
    case AdPosition::BottomLeft:
    case AdPosition::BottomRight:
        o.bannerPlace = AdOverlay::BannerPlace::Bottom;
        break;
    }
    if (bannerStrip.position == AdPosition::TopLeft || bannerStrip.position == AdPosition::BottomLeft)
        o.bannerAlign = AdOverlay::BannerAlign::Left;
    else if (bannerStrip.position == AdPosition::TopRight || bannerStrip.position == AdPosition::BottomRight)
        o.bannerAlign = AdOverlay::BannerAlign::Right;
    o.fullScreen = fullScreen == FullScreen::Interstitial    ? AdOverlay::FullScreen::Interstitial
                   : fullScreen == FullScreen::RewardedVideo ? AdOverlay::FullScreen::RewardedVideo
                                                             : AdOverlay::FullScreen::None;
    o.videoSecondsLeft = videoSecondsLeft;
    o.videoLengthSeconds = videoLengthSeconds;
    return o;
}

} // namespace platform
