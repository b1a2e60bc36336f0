#pragma once
// The application on a phone: what only Android's activity can do goes through JNI, the rest is the
// window's (SDL's application, which on a phone gets the screen, the pause and resume from SDL's
// Android glue).
//
// Links: a store link "market://details?id=PACKAGE" or a web link (http, https) is handed to the
// system as an ACTION_VIEW intent that the activity starts (Uri.parse, new Intent(ACTION_VIEW,
// uri), startActivity): the store app or the browser opens it. When no app takes it
// (ActivityNotFoundException), that is logged and nothing opens. A store link whose package is not
// a valid Android package name, and any other kind of link, is refused with a log line and never
// reaches Java.
//
// Quit: the window's loop is told to end after its frame, and the activity's finish() is called
// once. Android may keep the process, and with it every static, for the next start; that start
// runs the game's entry point again, which makes the game's run state fresh first
// (GameStatics::reset, through the run state registry), so nothing of this run is carried over.

#include "engine/ports/Application.h"
#include "platform/android/CurrentActivity.h"

#include <string>

namespace platform {

class AndroidApplication : public engine::Application {
public:
    AndroidApplication(engine::Application& window, const CurrentActivity& activity)
        : window_(window), activity_(activity) {}

    void quit() override;
    bool quitRequested() const override { return window_.quitRequested(); }
    void setTargetFrameRate(int framesPerSecond) override { window_.setTargetFrameRate(framesPerSecond); }
    int targetFrameRate() const override { return window_.targetFrameRate(); }
    void setSleepTimeout(engine::SleepTimeout timeout) override { window_.setSleepTimeout(timeout); }
    engine::SleepTimeout sleepTimeout() const override { return window_.sleepTimeout(); }
    void openUri(const std::string& uri) override;
    std::string packageId() const override { return window_.packageId(); }
    engine::ScreenSize screenSize() const override { return window_.screenSize(); }
    engine::Orientation orientation() const override { return window_.orientation(); }
    bool isPaused() const override { return window_.isPaused(); }

private:
    engine::Application& window_;
    const CurrentActivity& activity_;
    bool finishAsked_ = false;
};

} // namespace platform
