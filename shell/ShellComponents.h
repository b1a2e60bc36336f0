#pragma once
// Registers the component classes of the app shell, audio and presentation effects with the
// engine, so scene files can name them. A layer's tests register only its own and those below it;
// the program registers every layer's (registerGameComponents).

namespace engine {
class ClassRegistry;
}

void registerShellComponents(engine::ClassRegistry& registry);
