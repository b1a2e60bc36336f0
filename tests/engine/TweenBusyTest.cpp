// Whether an object has a tween of its own: waiting out a delay, running, or neither; what the
// built-in player waits on before its next dip.

#include "engine/Engine.h"
#include "engine/Tween.h"

#include <gtest/gtest.h>

namespace {

TEST(TweenBusy, FromTheTweenBeingMadeUntilItsLastFrameEvenWhileItWaits) {
    engine::Engine e;
    engine::GameObject* obj = e.CreateObject("Dipper");
    engine::GameObject* other = e.CreateObject("Bucket");
    EXPECT_FALSE(e.tweens().isBusy(*obj));

    // 1 unit at 10 units/s after 0.2 s: busy through the wait and the move.
    engine::tween::move(*obj, {1, 0, 0}, 10).delay(0.2f);
    EXPECT_TRUE(e.tweens().isBusy(*obj));
    EXPECT_FALSE(e.tweens().isBusy(*other));
    for (int f = 0; f < 6; ++f)
        e.step();
    EXPECT_TRUE(e.tweens().isBusy(*obj)) << "waiting out its delay";
    EXPECT_FALSE(e.tweens().isRunning(*obj, engine::TweenKind::Move));
    int more = 0;
    while (e.tweens().isBusy(*obj) && more < 60) {
        e.step();
        ++more;
    }
    EXPECT_GE(more, 12) << "the rest of the wait and 0.1 s of moving";
    EXPECT_FALSE(e.tweens().isBusy(*obj));
    EXPECT_EQ(obj->worldPosition(), (engine::Vec3{1, 0, 0}));

    engine::tween::punch(*obj, {0, 0.9f, 0}, 0.5f);
    e.step();
    EXPECT_TRUE(e.tweens().isBusy(*obj)) << "a punch counts too";
}

} // namespace
