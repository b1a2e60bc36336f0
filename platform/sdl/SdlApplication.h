#pragma once
// The application around the game on a desktop (and, later, on a phone through SDL): its life,
// the screen as the game sees it, and the links it hands to the system.
//
// The game always sees the logical portrait screen, whatever the window's size (the window
// letterboxes it). It is paused while the window is minimised, hidden or out of focus, and while
// the app is in the background; it goes on when all of that is over.
//
// Links: an app store link "market://details?id=PACKAGE" opens the store's web page for the
// package (the store page setting followed by the package), since a desktop has no store app;
// a package that is not a valid Android package name is refused with a log line. Web links
// (http, https) open as they are; anything else is refused. Links go to the system through
// SDL_OpenURL, never through a shell.

#include "engine/ports/Application.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SdlApplication : public engine::Application {
public:
    // Hands a URL to the system; false when it could not.
    using UrlOpener = std::function<bool(const std::string& url)>;

    static constexpr const char* defaultStorePage = "https://play.google.com/store/apps/details?id=";

    struct Settings {
        std::string packageId = "com.tinct.game";
        std::string storePage = defaultStorePage;
        UrlOpener openUrl; // empty: SDL_OpenURL
    };

    SdlApplication() : SdlApplication(Settings{}) {}
    explicit SdlApplication(Settings settings);

    // Takes in one event of SDL's queue: quit requests, the window's focus and visibility, the
    // app going to the background and coming back.
    void handle(const SDL_Event& event);

    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }
    void setTargetFrameRate(int framesPerSecond) override;
    int targetFrameRate() const override { return targetFrameRate_; }
    void setSleepTimeout(engine::SleepTimeout timeout) override;
    engine::SleepTimeout sleepTimeout() const override { return sleepTimeout_; }
    void openUri(const std::string& uri) override;
    std::string packageId() const override { return settings_.packageId; }
    engine::ScreenSize screenSize() const override;
    engine::Orientation orientation() const override { return engine::Orientation::Portrait; }
    bool isPaused() const override { return !focused_ || hidden_ || inBackground_; }

    // The links as the game asked for them, and the URLs handed to the system for them.
    const std::vector<std::string>& openedUris() const { return openedUris_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    void windowEvent(Uint8 event);

    Settings settings_;
    bool quitRequested_ = false;
    int targetFrameRate_ = 60;
    engine::SleepTimeout sleepTimeout_ = engine::SleepTimeout::SystemSetting;
    bool focused_ = true, hidden_ = false, inBackground_ = false;
    std::vector<std::string> openedUris_, openedUrls_;
};

} // namespace platform
