#pragma once
// Registers the game flow's component classes (currency, hints and settings among them) with the
// engine, so scene files can name them. A layer's tests register only its own and those below it;
// the program registers every layer's (registerGameComponents).

namespace engine {
class ClassRegistry;
}

void registerFlowComponents(engine::ClassRegistry& registry);
