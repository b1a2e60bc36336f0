// The back key as components read it: down only in the frame it was pressed for, and never
// without an input service.

#include "engine/BackKey.h"
#include "platform/Services.h"
#include "platform/headless/HeadlessInput.h"

#include <gtest/gtest.h>

namespace {

struct InputInstalled {
    explicit InputInstalled(platform::Input* input) { platform::services().input = input; }
    ~InputInstalled() { platform::services().input = nullptr; }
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
