/*
 * Describes the label's text, font size, colour and box by name.
 */
#include "engine/components/Text.h"

namespace engine {

void Text::Describe(ClassBuilder<Text>& c) {
    c.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("size", &Text::size);
}

} // namespace engine
