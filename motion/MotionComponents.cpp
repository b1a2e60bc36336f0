/*
 * Adds the dip and bucket components to a class registry under their C++ class names.
 */
#include "motion/MotionComponents.h"

#include "engine/ClassInfo.h"
#include "motion/BucketController.h"
#include "motion/DipController.h"

void registerMotionComponents(engine::ClassRegistry& registry) {
    registry.add<DipController>("DipController");
    registry.add<BucketController>("BucketController");
}
