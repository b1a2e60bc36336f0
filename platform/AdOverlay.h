#pragma once
// What an ad network has over the game at one moment, for a desktop to draw and to click: a
// banner strip and a full-screen ad (an interstitial or a rewarded video), laid out on the game's
// logical picture (1080 x 1920, origin top-left, y down). The same description is drawn (in the
// window and in screenshots) and hit by the pointer, so what the player sees is what they click.
// A full-screen ad lies above everything, the banner above the game.

#include <string>

namespace platform {

class AdOverlay {
public:
    static constexpr float pictureWidth = 1080;
    static constexpr float pictureHeight = 1920;
    // The close control's tap area: 48 dp on a 360 dp wide device, in a corner.
    static constexpr float closeSize = 144;
    static constexpr float closeMargin = 24;

    struct Box {
        float x = 0, y = 0, w = 0, h = 0; // top-left corner and size
        bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
        bool empty() const { return w <= 0 || h <= 0; }
        friend bool operator==(const Box&, const Box&) = default;
    };
    enum class FullScreen { None, Interstitial, RewardedVideo };
    enum class BannerPlace { Top, Bottom, Centre };
    enum class BannerAlign { Left, Centre, Right };
    // What a point of the picture lies on, the topmost thing there.
    enum class Part { Game, Banner, InterstitialClose, InterstitialBody, VideoClose, VideoBody };

    bool bannerShown = false;
    BannerPlace bannerPlace = BannerPlace::Bottom;
    BannerAlign bannerAlign = BannerAlign::Centre;
    int bannerWidthDp = 0, bannerHeightDp = 0;
    int screenWidthDp = 360; // the device's width in dp, which the picture's width shows
    FullScreen fullScreen = FullScreen::None;
    double videoSecondsLeft = 0;
    double videoLengthSeconds = 0;

    // Nothing to draw, nothing to click.
    bool empty() const { return fullScreen == FullScreen::None && bannerBox().empty(); }
    // The banner's strip, its size in dp scaled by the picture's width; empty when not shown.
    Box bannerBox() const;
    // The full-screen ad's close control, top-right; empty when there is no full-screen ad.
    Box closeBox() const;
    Part partAt(float x, float y) const;
    // What the back key presses: the full-screen ad's close control while one is up, else the
    // game (Part::Game).
    Part backKeyPart() const;
    // The video's whole seconds still to watch, counted up (29.2 s left reads 30).
    int countdownSeconds() const;
    // How much of the video has played, 0 to 1.
    double videoPlayed() const;
    // "Reward in 30 s", then "Reward earned" at the end.
    std::string countdownText() const;
    static const char* nameOf(Part part);

    friend bool operator==(const AdOverlay&, const AdOverlay&) = default;
};

} // namespace platform
