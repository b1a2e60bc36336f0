/*
 * Turns the overlay's plain fields into boxes, hit results and countdown values, worked out afresh
 * on each call with nothing cached. Hit-testing asks the same box methods that give the layout, so
 * a changed field moves both together. A full-screen ad is tested before the banner, and the
 * countdown text is built from the rounded seconds.
 */
#include "platform/AdOverlay.h"

#include <algorithm>
#include <cmath>

namespace platform {

AdOverlay::Box AdOverlay::bannerBox() const {
    // A screen width of zero would divide by zero below. The empty box returned here contains no
    // point.
    if (!bannerShown || bannerWidthDp <= 0 || bannerHeightDp <= 0 || screenWidthDp <= 0) return {};
    const float scale = pictureWidth / static_cast<float>(screenWidthDp);
    // At 360 dp the scale is 3, so a 320 x 50 dp banner becomes 960 x 150 and, centred at the
    // bottom, lies at x 60, y 1770. Capping at the picture's size keeps x and y from going
    // negative.
    const float w = std::min(pictureWidth, static_cast<float>(bannerWidthDp) * scale);
    const float h = std::min(pictureHeight, static_cast<float>(bannerHeightDp) * scale);
    const float x = bannerAlign == BannerAlign::Left    ? 0
                    : bannerAlign == BannerAlign::Right ? pictureWidth - w
                                                        : (pictureWidth - w) / 2;
    const float y = bannerPlace == BannerPlace::Top      ? 0
                    : bannerPlace == BannerPlace::Centre ? (pictureHeight - h) / 2
                                                         : pictureHeight - h;
    return {x, y, w, h};
}

AdOverlay::Box AdOverlay::closeBox() const {
    if (fullScreen == FullScreen::None) return {};
    return {pictureWidth - closeMargin - closeSize, closeMargin, closeSize, closeSize};
}

AdOverlay::Part AdOverlay::partAt(float x, float y) const {
    if (fullScreen != FullScreen::None) {
        // The full-screen ad takes every point, the bars around the picture too.
        const bool close = closeBox().contains(x, y);
        if (fullScreen == FullScreen::Interstitial)
            return close ? Part::InterstitialClose : Part::InterstitialBody;
        return close ? Part::VideoClose : Part::VideoBody;
    }
    if (bannerBox().contains(x, y)) return Part::Banner;
    return Part::Game;
}

AdOverlay::Part AdOverlay::backKeyPart() const {
    switch (fullScreen) {
    case FullScreen::Interstitial:
        return Part::InterstitialClose;
    case FullScreen::RewardedVideo:
        return Part::VideoClose;
    case FullScreen::None:
        break;
    }
    return Part::Game;
}

int AdOverlay::countdownSeconds() const {
    // The negated test also catches NaN, which must not reach the integer cast.
    if (!(videoSecondsLeft > 0)) return 0;
    // The small subtraction stops rounding noise from adding a second: 29.0000000001 reads 29,
    // while 29.2 still reads 30.
    return static_cast<int>(std::ceil(videoSecondsLeft - 1e-9));
}

double AdOverlay::videoPlayed() const {
    if (!(videoLengthSeconds > 0)) return 0;
    // With 7.5 s left of 30 this gives 0.75; the clamp covers time left above the length or below
    // zero.
    return std::clamp(1.0 - videoSecondsLeft / videoLengthSeconds, 0.0, 1.0);
}

std::string AdOverlay::countdownText() const {
    const int left = countdownSeconds();
    if (left <= 0) return "Reward earned";
    return "Reward in " + std::to_string(left) + " s";
}

const char* AdOverlay::nameOf(Part part) {
    switch (part) {
    case Part::Game:
        return "game";
    case Part::Banner:
        return "banner";
    case Part::InterstitialClose:
        return "interstitial close";
    case Part::InterstitialBody:
        return "interstitial";
    case Part::VideoClose:
        return "video close";
    case Part::VideoBody:
        return "video";
    }
    return "";
}

} // namespace platform
