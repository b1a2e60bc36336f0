#pragma once
// Everything a windowed run plays through: the window with its renderer, the input, the sound,
// the application, and SDL's event queue that feeds them. Made together, in the order SDL needs
// (the window's video first), and let go in reverse.
//
// Events go to every device that cares: input (mouse, touch, keys), the application (quit,
// focus, minimising, background), the sound (a lost device); F11 toggles full screen. The
// renderer keeps the window's picture while frames do not change, and draws the next one afresh
// when the window is uncovered or resized.

#include "platform/sdl/SdlApplication.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace platform {

class SdlDevices {
public:
    struct Settings {
        SdlWindow::Settings window;
        SdlApplication::Settings app;
        SdlAudio::ClipFiles clipFiles;
        // The sound device waits for audio().open() (the frame loop's, after the first frame).
        bool soundLater = false;
    };

    // Null with the reason when there is no display to open the window on.
    static std::unique_ptr<SdlDevices> open(Settings settings, std::string& error);

    SdlWindow& window() { return *window_; }
    SdlInput& input() { return input_; }
    SdlApplication& app() { return app_; }
    SdlAudio& audio() { return audio_; }
    SdlRenderer& renderer() { return renderer_; }

    // Hands every waiting event to the devices.
    void pollEvents();
    // Waits for an event for up to the timeout, then hands over every waiting one.
    void waitEvents(int timeoutMilliseconds);
    void dispatch(const SDL_Event& event);
    // The window's picture was lost (uncovered, resized) since the last call.
    bool takeExposed();

private:
    SdlDevices(std::unique_ptr<SdlWindow> window, Settings settings);

    std::unique_ptr<SdlWindow> window_;
    SdlInput input_;
    SdlApplication app_;
    SdlAudio audio_;
    SdlRenderer renderer_;
    bool exposed_ = false;
};

} // namespace platform
