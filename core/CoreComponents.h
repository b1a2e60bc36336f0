#pragma once
// Registers the puzzle core's component classes with the engine, so scene files can name them.
// A layer's tests register only its own and those below it; the program registers every layer's
// (registerGameComponents).

namespace engine {
class ClassRegistry;
}

void registerCoreComponents(engine::ClassRegistry& registry);
