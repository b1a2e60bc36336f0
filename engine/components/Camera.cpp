/*
 * Names the camera's settings for the class description and finds the running camera by a fresh
 * search on each call, so no cached pointer can go stale.
 */
#include "engine/components/Camera.h"

#include "engine/Engine.h"

namespace engine {

void Camera::Describe(ClassBuilder<Camera>& c) {
    c.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("aspect", &Camera::aspect);
}

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    for (Camera* camera : Engine::current().findAll<Camera>())
        if (camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

} // namespace engine
