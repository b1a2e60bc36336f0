/*
 * Looks a picture and colour up in made_ by a linear search and, on a miss, paints a same-sized
 * texture, wraps it in a sprite and remembers it.
 */
#include "core/LayerPictures.h"

#include "core/LayerPattern.h"

std::shared_ptr<engine::Sprite> LayerPictures::of(const std::shared_ptr<engine::Sprite>& plain,
                                                  int colourId) {
    const LayerPattern* pattern = LayerPattern::ofColour(colourId);
    if (!plain || !plain->texture || !pattern) return plain;
    // The match is by pointer, so two sprites with equal pixels get separate entries.
    for (const Made& m : made_)
        if (m.plain == plain && m.colourId == colourId) return m.patterned;
    const engine::Texture& shape = *plain->texture;
    auto texture = engine::Texture::forOverwrite(shape.width(), shape.height());
    pattern->paint(shape, *texture);
    texture->name = shape.name + " (" + std::string(pattern->name()) + ")";
    texture->apply();
    // Keeping rect, pivot and scale lets the patterned sprite stand exactly where the plain one
    // would.
    auto patterned = engine::Sprite::create(texture, plain->rect, plain->pivot, plain->pixelsPerUnit);
    patterned->name = plain->name;
    made_.push_back({plain, colourId, patterned});
    return patterned;
}
