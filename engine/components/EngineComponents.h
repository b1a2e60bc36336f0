#pragma once
// The engine's own components (sprites, interface widgets, colliders, audio sources, animators,
// particle effects), registered before any game class.

namespace engine {
class ClassRegistry;
void registerEngineComponents(ClassRegistry& registry);
} // namespace engine
