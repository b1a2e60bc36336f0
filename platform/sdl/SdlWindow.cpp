/*
 * Opens a resizable window with a renderer and turns mouse and touch positions into points of the
 * logical picture. open() starts SDL's video, checks for a display, picks a size, then makes the
 * window and its renderer, undoing the earlier steps when one fails. The finished object owns all
 * three until its destructor. Both input conversions first ask whether the renderer has a logical
 * size, since SDL then reports positions differently.
 */
#include "platform/sdl/SdlWindow.h"

#include "base/Log.h"
#include "engine/ScreenMapping.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform {
namespace {

constexpr float portraitAspect = engine::ScreenMapping::logicalWidth / engine::ScreenMapping::logicalHeight;

// The renderers to try, best first: a vsynced GPU one, any vsynced one, then whatever there is.
SDL_Renderer* createRenderer(SDL_Window* window) {
    // With no flags SDL may choose any driver, software included. When all three fail,
    // SDL_GetError() still tells open() why.
    for (Uint32 flags : {Uint32(SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC),
                         Uint32(SDL_RENDERER_PRESENTVSYNC), Uint32(0)})
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
    return nullptr;
}

// SDL falls back on drivers that show nothing when there is no display; they count only when
// asked for by name (SDL_VIDEODRIVER=dummy in tests).
bool hasDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The hint must be exactly the driver's name; with no hint a driver that shows nothing is
    // refused.
    return asked && driver == asked;
}

} // namespace

// Takes 85% of the usable height, or 95% of the width when that is the tighter limit. 1920 x 1040
// gives 884 high and 497 wide; 400 x 1000 would give 478 wide, over the room of 380, so it becomes
// 380 x 676. The minimums apply last.
engine::Vec2 SdlWindow::firstSize(int usableWidth, int usableHeight) {
    // No display to measure: half the logical picture.
    if (usableWidth <= 0 || usableHeight <= 0) return {540, 960};
    float height = std::round(0.85f * static_cast<float>(usableHeight));
    float width = std::round(height * portraitAspect);
    if (const float room = 0.95f * static_cast<float>(usableWidth); width > room) {
        width = std::round(room);
        height = std::round(width / portraitAspect);
    }
    // Each side is raised on its own, so a very small display can cost the portrait shape.
    return {std::max(width, static_cast<float>(minimumWidth)),
            std::max(height, static_cast<float>(minimumHeight))};
}

// Enlarges only the side that is too small; a fullscreen window keeps the display's size.
void SdlWindow::keepMinimumSize() {
    if (fullscreen()) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width >= minimumWidth && height >= minimumHeight) return;
    SDL_SetWindowSize(window_, std::max(width, minimumWidth), std::max(height, minimumHeight));
}

// Returns null with the reason in error. Each message is built before the clean-up, because later
// SDL calls may change the error text and quitting video forgets the driver's name.
std::unique_ptr<SdlWindow> SdlWindow::open(const Settings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL's video does not start (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (!hasDisplay()) {
        error = std::string("there is no display (SDL found only its ") + SDL_GetCurrentVideoDriver() +
                " driver; is DISPLAY or WAYLAND_DISPLAY set?)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    engine::Vec2 size{static_cast<float>(settings.width), static_cast<float>(settings.height)};
    // One missing side is enough to have both chosen here.
    if (settings.width <= 0 || settings.height <= 0) {
        SDL_Rect usable{};
        // Failed bounds become 0 x 0, which firstSize() answers with its fixed size.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
        size = firstSize(usable.w, usable.h);
    }
    SDL_Window* window = SDL_CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.x),
        static_cast<int>(size.y), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, minimumWidth, minimumHeight);
    SDL_Renderer* renderer = createRenderer(window);
    if (!renderer) {
        error = std::string("there is no renderer for it (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    // Read back from the renderer, as the last attempt does not ask for vsync; if the query fails
    // it counts as off.
    const bool vsync =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    int pixelsW = 0, pixelsH = 0;
    SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH);
    engine::log::info("window: ", static_cast<int>(size.x), " x ", static_cast<int>(size.y), " points, ",
                      pixelsW, " x ", pixelsH, " pixels, ", SDL_GetCurrentVideoDriver(), " video, ",
                      info.name ? info.name : "unknown", " renderer, vsync ", vsync ? "on" : "off");
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, vsync));
}

// The reverse of open(): the renderer draws into the window, and both need the video subsystem.
SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Vec2 SdlWindow::sizeInPoints() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// On a high-density display this can be larger than sizeInPoints(), which is also the fallback.
engine::Vec2 SdlWindow::outputPixels() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return sizeInPoints();
    return {static_cast<float>(w), static_cast<float>(h)};
}

// SDL reports 0 x 0 when no logical size is set.
std::optional<engine::Vec2> SdlWindow::rendererLogicalSize() const {
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return std::nullopt;
    return engine::Vec2{static_cast<float>(w), static_cast<float>(h)};
}

// For a renderer logical size of 540 x 960 both factors are 2, so (270, 480) becomes (540, 960).
// Positions off the picture give none.
std::optional<engine::Vec2> SdlWindow::mouseToLogical(float x, float y) const {
    // With a logical size on the renderer SDL has already turned the position into its pixels.
    if (auto logical = rendererLogicalSize()) {
        const float sx = engine::ScreenMapping::logicalWidth / logical->x;
        const float sy = engine::ScreenMapping::logicalHeight / logical->y;
        const engine::Vec2 p{x * sx, y * sy};
        if (p.x < 0 || p.y < 0 || p.x > engine::ScreenMapping::logicalWidth ||
            p.y > engine::ScreenMapping::logicalHeight)
            return std::nullopt;
        return p;
    }
    // Mouse events come in window points, so the mapping is built from points and not from output
    // pixels.
    const engine::Vec2 points = sizeInPoints();
    return engine::ScreenMapping(points.x, points.y).windowToLogical({x, y});
}

std::optional<engine::Vec2> SdlWindow::touchToLogical(float fractionX, float fractionY) const {
    // With a logical size SDL has made the fractions the picture's own (clamped to its edges).
    if (rendererLogicalSize())
        return engine::Vec2{std::clamp(fractionX, 0.0f, 1.0f) * engine::ScreenMapping::logicalWidth,
                            std::clamp(fractionY, 0.0f, 1.0f) * engine::ScreenMapping::logicalHeight};
    // Fractions of the window become points first: 0.5 across a window 600 wide is 300.
    const engine::Vec2 points = sizeInPoints();
    return engine::ScreenMapping(points.x, points.y)
        .windowToLogical({fractionX * points.x, fractionY * points.y});
}

bool SdlWindow::fullscreen() const {
    // SDL's desktop fullscreen flag contains this bit, so the test holds for both kinds of
    // fullscreen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::toggleFullscreen() {
    // Desktop fullscreen covers the screen at its current resolution, without a change of display
    // mode.
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace platform
