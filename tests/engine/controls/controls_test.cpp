/*
 * Checks that the static Controls calls reach the running engine's control state, and that without
 * an engine they read defaults and drop what is written. Scripted input is taken in by the
 * engine's next frame and can still be read after that frame returns.
 */
#include "engine/controls/controls.h"

#include <gtest/gtest.h>

#include "engine/loop/engine.h"

namespace engine {
namespace {

TEST(ControlsFacade, ReadsNothingWithoutARunningEngine) {
    // An engine left over from elsewhere would take the input below and make the reads
    // meaningless.
    ASSERT_EQ(Engine::running(), nullptr);
    Controls::scripted().press("Jump");
    Controls::scripted().setAxis("Horizontal", 1.0f);
    Controls::setCursorLock(CursorLock::Locked);
    EXPECT_FALSE(Controls::button("Jump"));
    EXPECT_FALSE(Controls::buttonDown("Jump"));
    EXPECT_FALSE(Controls::escapeDown());
    EXPECT_EQ(Controls::axis("Horizontal"), 0.0f);
    EXPECT_EQ(Controls::axisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Controls::touchCount(), 0);
    EXPECT_EQ(Controls::cursorLock(), ControlState::kDefaultCursorLock);
    EXPECT_EQ(Controls::cursorVisible(), ControlState::kDefaultCursorVisible);
}

// Input given before a frame is what the components see during it.
TEST(ControlsFacade, ForwardsToTheRunningEngineFrameByFrame) {
    Engine engine;
    Controls::scripted().press("Jump");
    Controls::scripted().setAxis("Mouse X", 2.0f);
    engine.frame(1.0 / 60.0);
    EXPECT_TRUE(Controls::buttonDown("Jump"));
    EXPECT_TRUE(Controls::button("Jump"));
    EXPECT_FLOAT_EQ(Controls::axis("Mouse X"), 2.0f);
    // No release was scripted: a press lets go by itself one frame later.
    engine.frame(1.0 / 60.0);
    EXPECT_TRUE(Controls::buttonUp("Jump"));
    EXPECT_FALSE(Controls::button("Jump"));

    // Cursor settings apply at once, with no frame in between, unlike scripted input.
    Controls::setCursorLock(CursorLock::Confined);
    Controls::setCursorVisible(false);
    EXPECT_EQ(engine.controls().cursorLock(), CursorLock::Confined);
    EXPECT_FALSE(engine.controls().cursorVisible());
}

}  // namespace
}  // namespace engine
