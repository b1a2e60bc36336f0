#pragma once
// The game's window and its SDL renderer. The game always sees the logical 1080 x 1920 portrait
// picture (engine/ScreenMapping.h); the window may take any size and the picture is scaled to
// fit it whole, centred, with bars beside or above it. The window is resizable, HiDPI-aware
// (drawing happens in the renderer's output pixels, which may be more than the window's points)
// and paced by the display (vsync). F11 switches to the desktop's full screen and back.
//
// Input coordinates pass through here to become logical pixels: mouse positions are in window
// points, touch positions are fractions of the window.

#include "base/Math.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace platform {

class SdlWindow {
public:
    struct Settings {
        std::string title = "Tinct";
        // The first size in points; 0 picks one that fits the desktop.
        int width = 0, height = 0;
    };

    // Null with the reason when SDL has no display to open a window on.
    static std::unique_ptr<SdlWindow> open(const Settings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Whether presenting waits for the display; when not, the loop paces itself.
    bool vsync() const { return vsync_; }

    // The window's size in points (what mouse positions are measured in) and in the renderer's
    // output pixels (what drawing is measured in).
    engine::Vec2 sizeInPoints() const;
    engine::Vec2 outputPixels() const;

    // A mouse position (window points) or a touch position (fractions of the window) as a logical
    // pixel; null in the bars around the picture.
    std::optional<engine::Vec2> mouseToLogical(float x, float y) const;
    std::optional<engine::Vec2> touchToLogical(float fractionX, float fractionY) const;

    void toggleFullscreen();
    bool fullscreen() const;

    // The smallest window, in points, at which every control is still big enough to hit and every
    // text to read: a phone's 360 x 640.
    static constexpr int minimumWidth = 360, minimumHeight = 640;
    // Grows a window shrunk below the minimum back to it: a window manager may ignore the size
    // hint, and some (or none, under a bare X server) do.
    void keepMinimumSize();

    // The first window size for a display whose usable area is the given size in points: a
    // portrait 9:16 window 0.85 of the area's height, narrowed to fit its width.
    static engine::Vec2 firstSize(int usableWidth, int usableHeight);

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
        : window_(window), renderer_(renderer), vsync_(vsync) {}
    // The logical size the renderer was given through SDL_RenderSetLogicalSize, if any: SDL then
    // rewrites input positions itself before they reach us.
    std::optional<engine::Vec2> rendererLogicalSize() const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_;
};

} // namespace platform
