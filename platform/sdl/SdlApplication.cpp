/*
 * Stands between the game and the system through SDL. handle turns events into a quit request and
 * three separate flags for focus, visibility and background, and isPaused combines these, so its
 * answer is as fresh as the last event handled. openUri works in the other direction: it turns a
 * link into a URL or refuses it, then logs, records and passes on what is left.
 */
#include "platform/sdl/SdlApplication.h"

#include "base/Log.h"
#include "base/OutsideText.h"
#include "engine/ScreenMapping.h"
#include "platform/StoreLink.h"

#include <utility>

namespace platform {
namespace {

// The comparison is case-sensitive, so a scheme in capitals is refused.
bool isWebLink(std::string_view uri) {
    return uri.starts_with("https://") || uri.starts_with("http://");
}

bool openWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::log::info("app: the system cannot open ", engine::outsideText(url), ": ",
                      engine::outsideText(SDL_GetError()));
    return false;
}

} // namespace

SdlApplication::SdlApplication(Settings settings) : settings_(std::move(settings)) {
    // openUri calls the opener without testing it, and calling an empty std::function throws.
    if (!settings_.openUrl) settings_.openUrl = openWithSdl;
    // SDL keeps the screen awake from the moment it opens a window; the game has not asked yet.
    setSleepTimeout(sleepTimeout_);
}

void SdlApplication::openUri(const std::string& uri) {
    // Recorded before any check, so refused links are listed too; openedUrls_ gets only those that
    // passed.
    openedUris_.push_back(uri);
    std::string url;
    if (const auto package = StoreLink::packageOf(uri)) {
        if (!StoreLink::isPackageName(*package)) {
            engine::log::info("app: not opening ", engine::outsideText(uri), ": '",
                              engine::outsideText(*package), "' is not a package name");
            return;
        }
        // The package is joined on without escaping, which relies on the name check just made.
        url = settings_.storePage + std::string(*package);
    } else if (isWebLink(uri)) {
        url = uri;
    } else {
        engine::log::info("app: not opening ", engine::outsideText(uri),
                          ": only store and web links are opened");
        return;
    }
    engine::log::info("app: open ", engine::outsideText(url));
    openedUrls_.push_back(url);
    // The opener's result is not used: a URL stays in openedUrls_ even when the system could not
    // open it.
    settings_.openUrl(url);
}

void SdlApplication::setTargetFrameRate(int framesPerSecond) {
    // Zero or a negative rate leaves the earlier one in force.
    if (framesPerSecond > 0) targetFrameRate_ = framesPerSecond;
}

void SdlApplication::setSleepTimeout(engine::SleepTimeout timeout) {
    sleepTimeout_ = timeout;
    if (timeout == engine::SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

engine::ScreenSize SdlApplication::screenSize() const {
    return {static_cast<int>(engine::ScreenMapping::logicalWidth),
            static_cast<int>(engine::ScreenMapping::logicalHeight)};
}

// Focus and visibility are kept apart because their events come separately. After a minimise that
// also took the focus, RESTORED clears only hidden_, and the game stays paused until FOCUS_GAINED.
void SdlApplication::windowEvent(Uint8 event) {
    switch (event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        hidden_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window may come back maximised, so this counts as visible too.
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        hidden_ = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        quit();
        break;
    default:
        break;
    }
}

void SdlApplication::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        quit();
        break;
    case SDL_WINDOWEVENT:
        windowEvent(event.window.event);
        break;
    // The first of the two events already pauses the game; the second merely sets the same flag
    // again.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        inBackground_ = true;
        break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        inBackground_ = false;
        break;
    default:
        break;
    }
}

} // namespace platform
