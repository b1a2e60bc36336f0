/*
 * Hands one registry to the five component groups in turn, core first, so a single call makes all
 * their classes known.
 */
#include "app/program/GameComponents.h"

#include "ads/AdsComponents.h"
#include "core/CoreComponents.h"
#include "flow/FlowComponents.h"
#include "motion/MotionComponents.h"
#include "shell/ShellComponents.h"

void registerGameComponents(engine::ClassRegistry& registry) {
    registerCoreComponents(registry);
    registerMotionComponents(registry);
    registerFlowComponents(registry);
    registerAdsComponents(registry);
    registerShellComponents(registry);
}
