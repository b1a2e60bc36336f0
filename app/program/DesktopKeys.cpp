/*
 * Maps a key to an ordered list of aliases and taps the first whose object is shown and on the
 * picture. Names are resolved at each press, so the same key can act differently from scene to
 * scene.
 */
#include "app/program/DesktopKeys.h"

#include "app/play/Finger.h"
#include "app/play/NameResolver.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Pointer.h"
#include "engine/ScreenMapping.h"

#include <array>
#include <utility>

std::vector<std::string> DesktopKeys::aliasesFor(SDL_Keycode key) {
    // Enter and Space take the screen's one way on first: Continue on the level-complete panel,
    // else Play on the menu; in a level, Space dips.
    static const std::array<std::pair<SDL_Keycode, std::vector<std::string>>, 11> keys = {{
        {SDLK_1, {"color0"}},
        {SDLK_2, {"color1"}},
        {SDLK_3, {"color2"}},
        {SDLK_4, {"color3"}},
        {SDLK_q, {"mask0"}},
        {SDLK_w, {"mask1"}},
        {SDLK_e, {"mask2"}},
        {SDLK_SPACE, {"continue", "play", "dipper"}},
        {SDLK_RETURN, {"continue", "play"}},
        {SDLK_KP_ENTER, {"continue", "play"}},
        {SDLK_r, {"reset"}},
    }};
    for (const auto& [k, aliases] : keys)
        if (k == key) return aliases;
    return {};
}

bool DesktopKeys::press(engine::Engine& engine, SDL_Keycode key) {
    // Space in a level with Continue hidden and no Play button passes over both and taps the
    // dipper.
    for (const std::string& alias : aliasesFor(key)) {
        engine::GameObject* obj = NameResolver::resolve(alias).object;
        if (!obj || !obj->activeInHierarchy()) continue;
        const engine::Vec2 logical =
            engine::ScreenMapping::throughMainCamera().worldToLogical(Finger::aimAt(*obj));
        if (!engine::ScreenMapping::onPicture(logical)) continue;
        // The first control that can be aimed at settles the press: if the tap meets no object the
        // answer is false, and later aliases are not tried.
        return engine::Pointer::tap(engine, logical).object != nullptr;
    }
    return false;
}
