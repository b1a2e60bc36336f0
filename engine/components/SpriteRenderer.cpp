/*
 * Describes the sprite, its tint and its drawing order by name, nothing more.
 */
#include "engine/components/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& c) {
    c.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
}

} // namespace engine
