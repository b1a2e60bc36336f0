#pragma once
// The dipping object's motion as the puzzle core sees it, for the tests below the dip's own
// layer: it counts what a reset asked of it. The dip controller's answers (the drips hidden, the
// exit and the re-entry) are tested in tests/motion.

#include "core/DipperMotion.h"
#include "engine/ClassInfo.h"
#include "engine/Component.h"

namespace puzzletest {

class RecordingDipper : public engine::Component, public DipperMotion {
public:
    static void Describe(engine::ClassBuilder<RecordingDipper>&) {}

    void HideDripingParticles() override { ++dripsHidden; }
    void MoveOutFromScreen() override { ++movesOut; }

    int dripsHidden = 0;
    int movesOut = 0;
};

} // namespace puzzletest
