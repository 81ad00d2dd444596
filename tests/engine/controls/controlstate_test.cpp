/*
 * Tests ControlState alone, with no engine: input is queued on its scripted source, beginFrame()
 * takes it in, and the reads then hold still until the next beginFrame(). The time passed to
 * beginFrame() matters only to smoothed axes. Buttons are covered by a table of frames, while axes
 * and touches have tests of their own. Several actions queued for one frame are combined, so a
 * quick tap or a release and hold is not lost between frames.
 */
#include "engine/controls/controlstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// How one button reads in one frame: held is its state, while down and up mark a change in that
// frame.
struct Edge {
    bool held, down, up;
    bool operator==(const Edge&) const = default;
};

// Lets a failed comparison print the three flags by name; without it googletest would show raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Edge& e) {
    return os << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

// Per frame: what the scripted source is told before the frame ('H' hold, 'R' release,
// 'P' press, in that order), and how "Fire1" reads during that frame.
struct ButtonCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> actions;
    // Needs one entry for each entry in actions, because the loop runs over actions and indexes
    // this with the same number.
    std::vector<Edge> expected;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ControlsButtonEdges : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ControlsButtonEdges, ReadAsExpectedFrameByFrame) {
    const ButtonCase& c = GetParam();
    ControlState state;
    for (std::size_t frame = 0; frame < c.actions.size(); ++frame) {
        // An empty string queues nothing, but the frame still runs, which is how a later up edge
        // gets seen.
        for (char a : c.actions[frame]) {
            if (a == 'H') state.scripted().hold("Fire1");
            if (a == 'R') state.scripted().release("Fire1");
            if (a == 'P') state.scripted().press("Fire1");
        }
        state.beginFrame(kFrame);
        const Edge seen{state.button("Fire1"), state.buttonDown("Fire1"), state.buttonUp("Fire1")};
        EXPECT_EQ(seen, c.expected[frame]) << "frame " << frame;
    }
}

// Edges read {held, down, up}. One press gives {1, 1, 0} and then, with no further input, {0, 0,
// 1}. A button let go and taken again between two frames reads {1, 1, 1}: still held, with both
// edges in the same frame. A hold after a press cancels the press's own release, so the button
// stays held.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlsButtonEdges,
    ::testing::Values(
        ButtonCase{"PressIsHeldForExactlyOneFrame", {"P", "", ""}, {{1, 1, 0}, {0, 0, 1}, {0, 0, 0}}},
        ButtonCase{"HoldThenRelease", {"H", "", "R", ""}, {{1, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}}},
        ButtonCase{"HoldAndReleaseInOneFrameActLikePress", {"HR", "", ""}, {{1, 1, 0}, {0, 0, 1}, {0, 0, 0}}},
        ButtonCase{"PressOnConsecutiveFramesGivesBothEdges", {"P", "P", ""}, {{1, 1, 0}, {1, 1, 1}, {0, 0, 1}}},
        ButtonCase{"ReleaseAndHoldAgainInOneFrame", {"H", "RH", ""}, {{1, 1, 0}, {1, 1, 1}, {1, 0, 0}}},
        ButtonCase{"HoldAfterPressInOneFrameKeepsItHeld", {"PH", "", ""}, {{1, 1, 0}, {1, 0, 0}, {1, 0, 0}}},
        ButtonCase{"RepeatedHoldGivesNoSecondDown", {"H", "H"}, {{1, 1, 0}, {1, 0, 0}}},
        ButtonCase{"ReleaseOfUnheldButtonIsNothing", {"R", ""}, {{0, 0, 0}, {0, 0, 0}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ControlsButtons, InputWaitsForTheNextFrame) {
    ControlState state;
    state.scripted().hold("Jump");
    // Queued input stays invisible until beginFrame(), so reads cannot change halfway through a
    // frame.
    EXPECT_FALSE(state.button("Jump"));
    state.beginFrame(kFrame);
    EXPECT_TRUE(state.button("Jump"));
}

TEST(ControlsButtons, EscapeIsTheEscapeButton) {
    ControlState state;
    state.scripted().hold(kEscapeButton);
    state.beginFrame(kFrame);
    EXPECT_TRUE(state.escapeDown());
    EXPECT_TRUE(state.escapeHeld());
    // Nothing new is queued: the hold carries over, but its down edge lasts one frame.
    state.beginFrame(kFrame);
    EXPECT_FALSE(state.escapeDown());
    EXPECT_TRUE(state.escapeHeld());
}

TEST(ControlsUnknownNames, ReadZeroAndFalse) {
    ControlState state;
    // An axis and a button may share a name ("Fire1") without one leaking into the other.
    state.scripted().setAxis("Fire1", 1.0f);
    state.scripted().hold("Aim");
    state.beginFrame(kFrame);
    EXPECT_FALSE(state.button("Fire1"));
    EXPECT_EQ(state.axis("Aim"), 0.0f);
    EXPECT_EQ(state.axis("NoSuchAxis"), 0.0f);
    EXPECT_EQ(state.axisRaw("NoSuchAxis"), 0.0f);
    EXPECT_FALSE(state.button("NoSuchButton"));
    EXPECT_FALSE(state.buttonDown("NoSuchButton"));
    EXPECT_FALSE(state.buttonUp("NoSuchButton"));
    EXPECT_FALSE(state.escapeDown());
    // No touch exists, so both indexes are out of range. They give a touch with id -1, and callers
    // can test the id instead of the count.
    EXPECT_EQ(state.touch(0).id, -1);
    EXPECT_EQ(state.touch(-1).id, -1);
}

TEST(ControlsAxes, FollowRawInstantlyByDefault) {
    ControlState state;
    state.scripted().setAxis("Horizontal", 0.7f);
    EXPECT_EQ(state.axisRaw("Horizontal"), 0.0f);
    state.beginFrame(kFrame);
    EXPECT_FLOAT_EQ(state.axisRaw("Horizontal"), 0.7f);
    EXPECT_FLOAT_EQ(state.axis("Horizontal"), 0.7f);
}

// The rate is in units per second, and a step is rate * frame time: 2 * 0.25 s moves the axis from
// 0 to 0.5. The raw value jumps to the target at once.
TEST(ControlsAxes, SmoothedAxisMovesAtItsRateWithoutOvershoot) {
    ControlState state;
    state.setAxisRate("Mouse X", 2.0f);
    state.scripted().setAxis("Mouse X", 1.0f);
    state.beginFrame(0.25f);
    EXPECT_FLOAT_EQ(state.axisRaw("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(state.axis("Mouse X"), 0.5f);
    // A full step would be 0.6 and reach 1.1, so it is cut short at the target. The raw value set
    // earlier still holds without being set again.
    state.beginFrame(0.3f);
    EXPECT_FLOAT_EQ(state.axis("Mouse X"), 1.0f);

    state.scripted().setAxis("Mouse X", -1.0f);
    state.beginFrame(0.25f);
    // Turning round starts from the current value: 1 - 0.5 = 0.5, with no jump through zero.
    EXPECT_FLOAT_EQ(state.axis("Mouse X"), 0.5f);

    // A rate of 0 means no smoothing, not standing still: the axis goes straight to the raw value
    // on the next frame.
    state.setAxisRate("Mouse X", 0.0f);
    state.beginFrame(kFrame);
    EXPECT_FLOAT_EQ(state.axis("Mouse X"), -1.0f);
}

TEST(ControlsAxes, LastValueInAFrameWins) {
    ControlState state;
    state.scripted().setAxis("Vertical", 1.0f);
    state.scripted().setAxis("Vertical", -0.25f);
    state.beginFrame(kFrame);
    // Values set in the same frame replace each other; adding them up would give 0.75.
    EXPECT_FLOAT_EQ(state.axisRaw("Vertical"), -0.25f);
}

TEST(ControlsTouches, MovementIsPerFrame) {
    ControlState state;
    ScriptedControls& s = state.scripted();
    s.touchBegin(7, 10, 20);
    state.beginFrame(kFrame);
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.touch(0).id, 7);
    // A new touch has no earlier position, so its first delta is 0 and not the distance from the
    // corner.
    EXPECT_EQ(state.touch(0).deltaX, 0.0f);

    // Two moves in one frame add up to one delta from where the frame began.
    s.touchMove(7, 12, 19);
    s.touchMove(7, 15, 18);
    state.beginFrame(kFrame);
    EXPECT_EQ(state.touch(0).x, 15.0f);
    // 15 - 10 = 5 across and 18 - 20 = -2 down; the stop at (12, 19) leaves no trace.
    EXPECT_EQ(state.touch(0).deltaX, 5.0f);
    EXPECT_EQ(state.touch(0).deltaY, -2.0f);

    // A frame without a move clears the delta but keeps the position, so a resting finger does not
    // seem to drift.
    state.beginFrame(kFrame);
    EXPECT_EQ(state.touch(0).deltaX, 0.0f);
    EXPECT_EQ(state.touch(0).x, 15.0f);

    s.touchEnd(7);
    state.beginFrame(kFrame);
    EXPECT_EQ(state.touchCount(), 0);
}

TEST(ControlsTouches, TapWithinOneFrameIsSeenForThatFrame) {
    ControlState state;
    state.scripted().touchBegin(1, 5, 5);
    state.scripted().touchEnd(1);
    state.beginFrame(kFrame);
    // The end is held back for one frame; otherwise a tap shorter than a frame would never be
    // seen.
    EXPECT_EQ(state.touchCount(), 1);
    state.beginFrame(kFrame);
    EXPECT_EQ(state.touchCount(), 0);
}

TEST(ControlsTouches, EndingOneKeepsTheOthersInOrder) {
    ControlState state;
    ScriptedControls& s = state.scripted();
    s.touchBegin(1, 0, 0);
    s.touchBegin(2, 1, 1);
    s.touchBegin(3, 2, 2);
    state.beginFrame(kFrame);
    s.touchEnd(2);
    s.touchMove(99, 4, 4);  // a finger we never saw begin
    state.beginFrame(kFrame);
    ASSERT_EQ(state.touchCount(), 2);
    EXPECT_EQ(state.touch(0).id, 1);
    // Finger 3 has moved from index 2 to index 1, so a finger must be followed by its id and not
    // by its index.
    EXPECT_EQ(state.touch(1).id, 3);
}

}  // namespace
}  // namespace engine
