#pragma once
// A picture of what the game shows now, with no display needed: the engine's draw list drawn by
// SDL's software renderer into a logical 1080 x 1920 picture, with the ad network's overlay over
// it as the window would draw it, written as a PNG (folders made as needed); in grey, every pixel
// turned to its grey, as an eye without colour sees the screen; with the paused veil over it while
// the window has no focus. Returns what went wrong, empty
// when the file was written.

#include "platform/AdOverlay.h"

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

std::string writeScreenshot(const engine::Engine& engine, const std::filesystem::path& file,
                            const platform::AdOverlay& ads = {}, bool grey = false, bool pausedVeil = false);
