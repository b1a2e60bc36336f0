/*
 * Turns a key into a tap: the key gives an alias, the alias an object, and the object's aim point
 * a place on the logical screen as the main camera sees it. The game is reached through the
 * pointer, not by a call on the object. False means that the key has no use now or that the tap
 * hit nothing.
 */
#include "app/DesktopKeys.h"

#include "app/Finger.h"
#include "app/NameResolver.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Pointer.h"
#include "engine/ScreenMapping.h"
#include "engine/components/Camera.h"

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

    engine::Vec2 cameraAt;
    // Stands when there is no main camera; otherwise position and size come from the same camera,
    // so that the mapping agrees with its view.
    float orthographicSize = engine::ScreenMapping::defaultOrthographicSize;
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec3 p = camera->gameObject()->worldPosition();
        cameraAt = {p.x, p.y};
        orthographicSize = camera->orthographicSize;
    }
    const engine::ScreenMapping mapping(engine::ScreenMapping::logicalWidth, engine::ScreenMapping::logicalHeight,
                                        cameraAt, orthographicSize);
    const engine::Vec2 logical = mapping.worldToLogical(Finger::aimAt(*obj));
    // The borders themselves still count as on the screen: x equal to logicalWidth passes, x of -1
    // does not.
    if (logical.x < 0 || logical.y < 0 || logical.x > engine::ScreenMapping::logicalWidth ||
        logical.y > engine::ScreenMapping::logicalHeight)
        return false;
    // Tells whether the tap hit some object, which need not be the one the key names.
    return engine::Pointer::tap(engine, logical).object != nullptr;
}
