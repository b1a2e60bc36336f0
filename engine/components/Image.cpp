/*
 * Describes the picture, its override, tint and box by name; shownSprite makes the choice between
 * the two pictures.
 */
#include "engine/components/Image.h"

namespace engine {

void Image::Describe(ClassBuilder<Image>& c) {
    c.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("overrideSprite", &Image::overrideSprite)
        .field("preserveAspect", &Image::preserveAspect)
        .field("size", &Image::size);
}

} // namespace engine
