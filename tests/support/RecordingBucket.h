#pragma once
// The bucket's motion as the puzzle core sees it, for the tests below the bucket's own layer: it
// counts the pulses a colour pick asked for. The bucket controller's pulse is tested in
// tests/motion.

#include "core/BucketMotion.h"
#include "engine/ClassInfo.h"
#include "engine/Component.h"

namespace puzzletest {

class RecordingBucket : public engine::Component, public BucketMotion {
public:
    static void Describe(engine::ClassBuilder<RecordingBucket>&) {}

    void LocalScalOnChangeColor() override { ++pulses; }

    int pulses = 0;
};

} // namespace puzzletest
