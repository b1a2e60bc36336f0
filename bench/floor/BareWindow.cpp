// The floor of the windowed figures: a bare SDL program with nothing of the game in it. It opens a
// window of the given size with the renderer the game would pick (a vsynced GPU one, any vsynced
// one, then whatever there is) and either presents one frame and reports when it was on its way
// and how much memory the process had taken by then (--first-frame), or goes on presenting one
// cleared frame per refresh until it is told to stop (--idle). Where presenting does not wait for
// the display (a virtual one), it sleeps out the rest of each refresh, as a vsync would.
//
// Usage: BareWindow --first-frame|--idle WIDTH HEIGHT
// --first-frame prints "first frame: T s, peak memory K KB", T on the steady clock.

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t stop = 0;

extern "C" void onStop(int) {
    stop = 1;
}

long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    for (Uint32 flags : {Uint32(SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC),
                         Uint32(SDL_RENDERER_PRESENTVSYNC), Uint32(0)})
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
    return nullptr;
}

void presentOne(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "--first-frame") != 0 && std::strcmp(argv[1], "--idle") != 0)) {
        std::fprintf(stderr, "usage: BareWindow --first-frame|--idle WIDTH HEIGHT\n");
        return 2;
    }
    const bool idle = std::strcmp(argv[1], "--idle") == 0;
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    std::signal(SIGTERM, onStop);
    std::signal(SIGINT, onStop);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "BareWindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? createRenderer(window) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "BareWindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    presentOne(renderer);
    if (!idle) {
        const double at =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        std::printf("first frame: %.6f s, peak memory %ld KB\n", at, peakKilobytes());
        std::fflush(stdout);
    }
    using Clock = std::chrono::steady_clock;
    const auto refresh = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto next = Clock::now() + refresh;
    while (idle && !stop) {
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) stop = 1;
        presentOne(renderer);
        std::this_thread::sleep_until(next);
        next += refresh;
        if (Clock::now() > next) next = Clock::now() + refresh;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
