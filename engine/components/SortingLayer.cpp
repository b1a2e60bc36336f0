/*
 * Describes the layer number, the only state this component holds.
 */
#include "engine/components/SortingLayer.h"

namespace engine {

void SortingLayer::Describe(ClassBuilder<SortingLayer>& c) {
    c.field("layer", &SortingLayer::layer);
}

} // namespace engine
