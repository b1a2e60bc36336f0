#pragma once
// Draws frames through an SDL_Renderer: a window's hardware renderer, or a software renderer over
// a surface for pictures made without a display (SdlOffscreen).
//
// The game's 1080 x 1920 logical picture is letterboxed into the renderer's output by
// ScreenMapping (black bars, the camera's background inside), the same mapping the frame loop
// uses to turn window taps into logical points, so a picture and the taps on it always agree.
// SDL's own logical size is not used: it would also rescale the window's mouse events.
//
// drawList() draws a whole frame from the engine's draw list, item by item in the list's order:
// sprites, particles and interface pictures tinted, any quad (turned, scaled, mirrored);
// pictureless images and particles as plain rectangles of their colour; texts in DejaVu Sans
// Bold, centred in their boxes and wrapped to their width. The looks of controls and the
// particles are the list's; nothing is added here, but for the ad network's overlay
// (setAdOverlay), drawn over the whole frame by SdlAdPainter, and the paused veil over that
// (setPausedVeil, SdlPausedVeil). A drawn frame is cleared once: the
// camera's background over the whole output, then the letterbox bars black.
//
// A window's renderer may keep its picture (keepUnchangedFrames): a frame that would look as the
// last shown one (the same FrameFingerprint, ad overlay and output size) is then neither drawn
// nor presented, so an idle screen costs no drawing; redrawNext() says the shown picture was lost
// (the window uncovered) and the next frame is drawn whatever it holds.

#include "engine/DrawList.h"
#include "engine/ports/Renderer.h"
#include "platform/AdOverlay.h"
#include "platform/sdl/SdlAdPainter.h"
#include "platform/sdl/SdlFontSet.h"
#include "platform/sdl/SdlPausedVeil.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTextureCache.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class ScreenMapping;
}

namespace platform {

class SdlRenderer : public engine::Renderer {
public:
    // The SDL renderer stays the caller's and must outlive this one.
    explicit SdlRenderer(SDL_Renderer* renderer);

    void drawList(engine::DrawList frame) override;
    // What the ad network shows over the game, drawn over every frame from now on.
    void setAdOverlay(const AdOverlay& overlay) { adOverlay_ = overlay; }
    const AdOverlay& adOverlay() const { return adOverlay_; }
    // Whether the paused veil lies over every frame from now on (the window has no focus).
    void setPausedVeil(bool shown) { pausedVeil_ = shown; }
    bool pausedVeil() const { return pausedVeil_; }

    // Frames that look as the last shown one are kept from now on rather than drawn again.
    void keepUnchangedFrames(bool keep) { keepUnchanged_ = keep; }
    // The next frame is drawn and presented, changed or not.
    void redrawNext() { shown_.reset(); }
    // Whether the last drawList() drew and presented its frame (false: the picture was kept).
    bool presentedLast() const { return presentedLast_; }
    // Frames drawn and presented since construction.
    std::uint64_t presented() const { return presented_; }

    // Part of a picture: the items as they are, over the view, into the renderer's current
    // target, with no clearing or presenting.
    void drawItems(const engine::DrawView& view, const std::vector<engine::DrawItem>& items);

    SDL_Renderer* sdl() const { return renderer_; }
    const SdlTextureCache& textures() const { return textures_; }

private:
    struct Target;
    Target target(engine::Vec2 centre, float orthographicSize) const;
    void clear(const Target& t, engine::Color background);
    void drawItem(const Target& t, const engine::DrawItem& item);
    void drawPicture(const Target& t, const engine::Sprite& sprite, const engine::Quad& quad,
                     engine::Color tint);
    void drawPlain(const Target& t, const engine::Quad& quad, engine::Color tint);
    void drawLabel(const Target& t, const std::string& text, engine::Vec2 centre, float height,
                   float wrapWidth, engine::Color tint);
    void finish();

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlFontSet fonts_;
    SdlTextCache texts_;
    SdlAdPainter adPainter_;
    AdOverlay adOverlay_;
    SdlPausedVeil veil_;
    bool pausedVeil_ = false;

    // What the shown picture was drawn from; none before the first frame and after redrawNext().
    struct Shown {
        std::uint64_t fingerprint = 0;
        AdOverlay overlay;
        bool veiled = false;
        int width = 0, height = 0;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    bool keepUnchanged_ = false;
    std::optional<Shown> shown_;
    bool presentedLast_ = false;
    std::uint64_t presented_ = 0;
};

} // namespace platform
