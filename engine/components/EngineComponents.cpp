#include "engine/components/EngineComponents.h"

#include "engine/ClassInfo.h"

namespace engine {

void registerEngineComponents(ClassRegistry&) {}

} // namespace engine
