#pragma once
// The window's devices for tests, on SDL's dummy drivers (a window and a sound device that show
// and play nothing, on any machine), and the events a player's mouse, fingers, keys and window
// manager would put in SDL's queue.

#include "platform/sdl/SdlDevices.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace sdltest {

inline void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A 600 x 960 window: the logical picture at half size with 30-point bars left and right.
constexpr int windowWidth = 600, windowHeight = 960;

inline std::unique_ptr<platform::SdlDevices> openDevices(platform::SdlDevices::Settings settings = {}) {
    useDummyDrivers();
    settings.window.width = windowWidth;
    settings.window.height = windowHeight;
    std::string error;
    auto devices = platform::SdlDevices::open(std::move(settings), error);
    EXPECT_TRUE(devices) << error;
    return devices;
}

inline void push(SDL_Event event) {
    EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

inline SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event mouseDown(int x, int y, Uint32 which = 0) {
    return mouseButton(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT, which);
}
inline SDL_Event mouseUp(int x, int y, Uint32 which = 0) {
    return mouseButton(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_LEFT, which);
}

inline SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A finger at window point (x, y), given to SDL as fractions of the window.
inline SDL_Event finger(Uint32 type, int x, int y, SDL_FingerID id = 1, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(x) / windowWidth;
    e.tfinger.y = static_cast<float>(y) / windowHeight;
    e.tfinger.pressure = 1;
    return e;
}

inline SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    return e;
}

inline SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

inline SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

} // namespace sdltest
