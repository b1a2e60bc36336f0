/*
 * Registers the engine's component types with the class registry, each under a name written out as
 * a string.
 */
#include "engine/components/EngineComponents.h"

#include "engine/ClassInfo.h"
#include "engine/components/Animator.h"
#include "engine/components/AudioSource.h"
#include "engine/components/Button.h"
#include "engine/components/Camera.h"
#include "engine/components/Canvas.h"
#include "engine/components/Collider.h"
#include "engine/components/Image.h"
#include "engine/components/ParticleSystem.h"
#include "engine/components/SortingLayer.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text.h"

namespace engine {

// A new engine component needs its own line here. The name is separate from the C++ class name, so
// renaming the class alone leaves the registered name as it was.
void registerEngineComponents(ClassRegistry& r) {
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<SortingLayer>("SortingLayer");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<Button>("Button");
    r.add<Collider>("Collider");
    r.add<AudioSource>("AudioSource");
    r.add<Animator>("Animator");
    r.add<ParticleSystem>("ParticleSystem");
    r.add<Camera>("Camera");
    r.add<Canvas>("Canvas");
}

} // namespace engine
