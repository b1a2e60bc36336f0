#include "app/program/DesktopKeys.h"

#include "app/play/Finger.h"
#include "app/play/NameResolver.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Pointer.h"
#include "engine/ScreenMapping.h"

#include <array>
#include <utility>

std::string DesktopKeys::aliasFor(SDL_Keycode key) {
    static const std::array<std::pair<SDL_Keycode, const char*>, 9> keys = {{
        {SDLK_1, "color0"},
        {SDLK_2, "color1"},
        {SDLK_3, "color2"},
        {SDLK_4, "color3"},
        {SDLK_q, "mask0"},
        {SDLK_w, "mask1"},
        {SDLK_e, "mask2"},
        {SDLK_SPACE, "dipper"},
        {SDLK_r, "reset"},
    }};
    for (const auto& [k, alias] : keys)
        if (k == key) return alias;
    return {};
}

bool DesktopKeys::press(engine::Engine& engine, SDL_Keycode key) {
    const std::string alias = aliasFor(key);
    if (alias.empty()) return false;
    engine::GameObject* obj = NameResolver::resolve(alias).object;
    if (!obj || !obj->activeInHierarchy()) return false;

    const engine::Vec2 logical =
        engine::ScreenMapping::throughMainCamera().worldToLogical(Finger::aimAt(*obj));
    if (!engine::ScreenMapping::onPicture(logical)) return false;
    return engine::Pointer::tap(engine, logical).object != nullptr;
}
