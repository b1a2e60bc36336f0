#pragma once
// Registers the advertising and cross-promotion component classes with the engine, so scene
// files can name them. A layer's tests register only its own and those below it; the program
// registers every layer's (registerGameComponents).

namespace engine {
class ClassRegistry;
}

void registerAdsComponents(engine::ClassRegistry& registry);
