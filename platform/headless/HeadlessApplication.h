#pragma once
// The application with no window: a fixed phone screen, and a record of what the game asked of
// the system (URIs opened, quit requests, frame rate, sleep), so tests can check it.

#include "engine/ports/Application.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

class HeadlessApplication : public engine::Application {
public:
    struct Settings {
        std::string packageId = "com.tinct.game";
        engine::ScreenSize screen{1080, 1920};
        engine::Orientation orientation = engine::Orientation::Portrait;
    };

    HeadlessApplication() = default;
    explicit HeadlessApplication(Settings settings) : settings_(std::move(settings)) {}

    void quit() override { ++quitRequests_; }
    bool quitRequested() const override { return quitRequests_ > 0; }
    void setTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    int targetFrameRate() const override { return targetFrameRate_; }
    void setSleepTimeout(engine::SleepTimeout timeout) override { sleepTimeout_ = timeout; }
    engine::SleepTimeout sleepTimeout() const override { return sleepTimeout_; }
    void openUri(const std::string& uri) override;
    std::string packageId() const override { return settings_.packageId; }
    engine::ScreenSize screenSize() const override { return settings_.screen; }
    engine::Orientation orientation() const override { return settings_.orientation; }
    bool isPaused() const override { return paused_; }

    // What a test changes: the device turned, the app sent to the background.
    void setOrientation(engine::Orientation orientation) { settings_.orientation = orientation; }
    void setPaused(bool paused) { paused_ = paused; }

    int quitRequests() const { return quitRequests_; }
    // The URIs a player would have been taken to; a store link with a bad package name is refused
    // (logged) and not among them.
    const std::vector<std::string>& openedUris() const { return openedUris_; }

private:
    Settings settings_;
    int quitRequests_ = 0;
    int targetFrameRate_ = 60;
    engine::SleepTimeout sleepTimeout_ = engine::SleepTimeout::SystemSetting;
    bool paused_ = false;
    std::vector<std::string> openedUris_;
};

} // namespace platform
