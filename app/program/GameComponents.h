#pragma once
// Registers every game component class with the engine, so scene files can name them.

namespace engine {
class ClassRegistry;
}

void registerGameComponents(engine::ClassRegistry& registry);
