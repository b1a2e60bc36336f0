#pragma once
// The devices the engine drives, handed to it when it is built: the application and its screen,
// sound out, the player's input and the renderer. Any may be absent (a test, a tool): what would
// use it then does nothing.

namespace engine {

class Application;
class AudioOutput;
class Input;
class Renderer;

struct Ports {
    Application* app = nullptr;
    AudioOutput* audio = nullptr;
    Input* input = nullptr;
    Renderer* renderer = nullptr;
};

} // namespace engine
