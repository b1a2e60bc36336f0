// The floor of the page's first-frame figure: a bare SDL page with nothing of the game in it,
// built by the same Emscripten and SDL as the game's page (the web preset) and served the same
// way. It opens a window on the page's canvas with the renderer the game's page gets and presents
// one cleared frame a display frame, the browser owning the loop as it does the game's.

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

namespace {

SDL_Renderer* renderer = nullptr;

void displayFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

} // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("BarePage: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 390, 844,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                      : nullptr;
    if (!renderer) {
        std::printf("BarePage: %s\n", SDL_GetError());
        return 1;
    }
    emscripten_set_main_loop(displayFrame, 0, false);
    return 0;
}
