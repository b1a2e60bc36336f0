/*
 * Links the game to the page's script in both directions. Small JavaScript functions built into
 * the module ask the page object and hand back plain numbers or malloc'd strings. Browser events
 * come the other way: a visibility change through one stored callback, the back gesture as key
 * events pushed to SDL.
 */
#include "platform/web/BrowserPage.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

namespace {

EM_JS(int, tinctHoldsProgressLock, (), { return Module['tinctPage'].holdsProgressLock() ? 1 : 0; });
// The parameter's value as a C string the caller frees; null when absent.
EM_JS(char*, tinctAddressParameter, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value == null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const copy = _malloc(size);
    stringToUTF8(value, copy, size);
    return copy;
});
EM_JS(void, tinctShowQuitPage, (), { Module['tinctPage'].showQuitPage(); });

std::function<void(bool)>& visibilityCall() {
    static std::function<void(bool)> call;
    return call;
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (visibilityCall()) visibilityCall()(event->hidden != 0);
    return EM_FALSE;
}

} // namespace

// The page's script calls this when the browser's back gesture took the page's own history entry.
extern "C" EMSCRIPTEN_KEEPALIVE void tinct_back_key() {
    // A press and then its release, so that the back key is not left held down.
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        event.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&event);
    }
}

namespace platform {

bool BrowserPage::holdsProgressLock() {
    return tinctHoldsProgressLock() != 0;
}

void BrowserPage::onVisibility(std::function<void(bool hidden)> call) {
    // Stored before the browser is asked to report changes; a later call replaces the earlier
    // function.
    visibilityCall() = std::move(call);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
}

std::string BrowserPage::addressParameter(const char* name) {
    char* value = tinctAddressParameter(name);
    // A parameter present without text (?seed=) also ends as an empty string, so the caller cannot
    // tell it from an absent one.
    if (!value) return {};
    std::string text(value);
    std::free(value);
    return text;
}

void BrowserPage::showQuitPage() {
    tinctShowQuitPage();
}

} // namespace platform
