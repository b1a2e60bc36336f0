#pragma once
// The application around the game: its window or activity, its screen and its life.

#include <string>

namespace engine {

struct ScreenSize {
    int width = 0, height = 0; // pixels
    friend bool operator==(ScreenSize, ScreenSize) = default;
};

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

enum class SleepTimeout {
    SystemSetting, // the screen dims and sleeps as the device is set up to
    NeverSleep,    // kept on while the game runs
};

class Application {
public:
    virtual ~Application() = default;

    // Asks the application to end; the loop finishes the current frame, then stops.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;

    // Frames per second the display should be paced to; the game's own step is the loop's.
    virtual void setTargetFrameRate(int framesPerSecond) = 0;
    virtual int targetFrameRate() const = 0;
    virtual void setSleepTimeout(SleepTimeout timeout) = 0;
    virtual SleepTimeout sleepTimeout() const = 0;

    // Hands a URI to the system ("market://details?id=..." opens a store page).
    virtual void openUri(const std::string& uri) = 0;
    // The installed app's own package name, e.g. "com.tinct.game".
    virtual std::string packageId() const = 0;

    virtual ScreenSize screenSize() const = 0;
    virtual Orientation orientation() const = 0;
    // In the background or otherwise not on screen; the store should be synced when this turns on.
    virtual bool isPaused() const = 0;
};

} // namespace engine
