// The back key as components read it: down only in the frame it was pressed for, and never
// without an input.

#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessInput.h"

#include <gtest/gtest.h>

namespace {

// An engine driving this input, as the game's is.
struct InputInstalled {
    explicit InputInstalled(engine::Input* input) : engine(engine::Ports{.input = input}) {}
    engine::Engine engine;
};

TEST(BackKey, WentDownOnlyInTheFrameOfThePress) {
    platform::HeadlessInput input;
    InputInstalled installed(&input);
    input.beginFrame();
    EXPECT_FALSE(engine::BackKey::wentDown());
    input.pressBack();
    EXPECT_FALSE(engine::BackKey::wentDown()) << "the press counts from the next frame";
    input.beginFrame();
    EXPECT_TRUE(engine::BackKey::wentDown());
    input.beginFrame();
    EXPECT_FALSE(engine::BackKey::wentDown());
}

TEST(BackKey, NoInputNoBackKey) {
    InputInstalled none(nullptr);
    EXPECT_FALSE(engine::BackKey::wentDown());
}

} // namespace
