// The mask pass: a masked layer gets its own copy of its texture, transparent wherever one of the
// carriers' stencils is fully opaque. The layer template's texture is never touched, so every
// later layer starts uncut.

#include "core/Controller.h"

#include "base/Log.h"
#include "core/MaskCompositor.h"
#include "core/StencilMask.h"
#include "engine/components/SpriteRenderer.h"

#include <optional>

namespace {

// The pixel a pixel-by-pixel pass (x outer, y inner, every stencil) would write last: the cut
// pixel of greatest x, and of those the one of greatest y.
std::optional<StencilMask::Pixel> lastCutPixel(const std::vector<const StencilMask*>& stencils, int w,
                                               int h) {
    std::optional<StencilMask::Pixel> last;
    for (const StencilMask* s : stencils) {
        if (s->width() != w || s->height() != h) continue; // the compositor skips these too
        const auto p = s->lastCut();
        if (p && (!last || p->x > last->x || (p->x == last->x && p->y > last->y))) last = p;
    }
    return last;
}

engine::Color toColor(engine::Rgba8 p) {
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

} // namespace

std::shared_ptr<engine::Texture>
Controller::cutLayer(engine::GameObject* colorObj,
                     const std::vector<engine::Ref<engine::GameObject>>& maskImage) {
    auto* renderer = colorObj ? colorObj->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer || !renderer->sprite || !renderer->sprite->texture) {
        engine::log::info("Controller: mask pass without a layer texture");
        return nullptr;
    }
    originalSprite = renderer->sprite;
    originalSpriteTexture = originalSprite->texture;
    const int w = originalSpriteTexture->width(), h = originalSpriteTexture->height();
    // Every pixel of the copy is written by the cut: a buffer of a layer gone with an earlier
    // scene serves as well as a fresh one.
    originalTextureDummy = engine::Texture::forOverwrite(w, h);

    // Stencils are prepared once per stencil texture and kept.
    std::vector<std::shared_ptr<const StencilMask>> prepared;
    std::vector<const StencilMask*> stencils;
    for (const auto& carrier : maskImage) {
        auto* stencil = carrier ? carrier->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!stencil || !stencil->sprite) continue;
        if (auto mask = StencilMask::of(stencil->sprite->texture)) {
            stencils.push_back(mask.get());
            prepared.push_back(std::move(mask));
        }
    }
    // Copy and cut in one pass over the pixels.
    MaskCompositor::cutCopy(*originalSpriteTexture, stencils, *originalTextureDummy);

    renderer->sprite = engine::Sprite::create(originalTextureDummy, originalSprite->rect, {0.5f, 0.5f}, 100);
    maskedSprite = renderer->sprite->texture;
    if (auto last = lastCutPixel(stencils, w, h))
        colorPixel = toColor(maskedSprite->getPixel(last->x, last->y));
    return maskedSprite;
}

void Controller::ApplyMask(engine::GameObject* colorObj,
                           const std::vector<engine::Ref<engine::GameObject>>& maskImage) {
    auto copy = cutLayer(colorObj, maskImage);
    // The ids are read from the carriers, so before they go.
    if (!maskImage.empty()) DipBallApply_MaskDataSaveFun(maskImage);
    if (copy) copy->apply();
    RemoveMaskeFromScreen();
}

void Controller::ApplyMask_GL(engine::GameObject* colorObj,
                              const std::vector<engine::Ref<engine::GameObject>>& maskImage) {
    auto copy = cutLayer(colorObj, maskImage);
    if (copy) copy->apply();
    RemoveMaskeFromScreen_GL();
}
