/*
 * Builds the devices round one window and passes SDL's event queue on to them. open() needs the
 * window first, since the input and the renderer are made from it; afterwards pollEvents() and
 * waitEvents() both feed dispatch(), which keeps F11 for itself and hands other events on. An
 * uncovered or resized window is noted in exposed_ until takeExposed() reads it.
 */
#include "platform/sdl/SdlDevices.h"

#include <utility>

namespace platform {

std::unique_ptr<SdlDevices> SdlDevices::open(Settings settings, std::string& error) {
    // Touches come as touches: SDL makes no touches up from the mouse. Android's back key comes
    // as a key rather than ending the activity.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    auto window = SdlWindow::open(settings.window, error);
    if (!window) return nullptr;
    return std::unique_ptr<SdlDevices>(new SdlDevices(std::move(window), std::move(settings)));
}

// input_ keeps a reference to the window, so window_ must stay declared before it: members are
// made in that order and destroyed in reverse.
SdlDevices::SdlDevices(std::unique_ptr<SdlWindow> window, Settings settings)
    : window_(std::move(window)), input_(*window_), app_(std::move(settings.app)),
      audio_(std::move(settings.clipFiles), !settings.soundLater), renderer_(window_->renderer()) {
    // The window keeps its picture until something drawn changes.
    renderer_.keepUnchangedFrames(true);
}

void SdlDevices::dispatch(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        // Repeats are swallowed too, or holding the key down would flip the window back and forth.
        if (!event.key.repeat) window_->toggleFullscreen();
        return;
    }
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        exposed_ = true;
        renderer_.redrawNext();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_->keepMinimumSize();
    }
    input_.handle(event);
    app_.handle(event);
    audio_.handle(event);
}

void SdlDevices::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        dispatch(event);
}

void SdlDevices::waitEvents(int timeoutMilliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMilliseconds)) dispatch(event);
    pollEvents();
}

bool SdlDevices::takeExposed() {
    return std::exchange(exposed_, false);
}

} // namespace platform
