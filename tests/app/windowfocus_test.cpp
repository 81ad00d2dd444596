/*
 * Feeds a sequence of window events to app::WindowFocus and checks after each whether the game is
 * paused and what message came back. Losing focus and being minimised count separately, so the
 * pause lasts until both are over, and a message appears only when the paused state changes.
 */
#include "app/windowfocus.h"

#include <gtest/gtest.h>

namespace {

render::WindowInput events(bool lost, bool gained, bool minimised, bool restored) {
    render::WindowInput in;
    in.focusLost = lost;
    in.focusGained = gained;
    in.minimised = minimised;
    in.restored = restored;
    return in;
}

TEST(WindowFocus, TheGamePausesWhileTheWindowIsAwayAndSaysSoOnce) {
    app::WindowFocus focus;
    EXPECT_FALSE(focus.paused());
    struct Step {
        render::WindowInput in;
        bool paused;
        const char* said;  // empty: nothing said
    } steps[] = {
        {events(true, false, false, false), true, "Window out of focus: the game pauses"},
        {events(false, false, true, false), true, ""},  // minimised as well: still paused, said once
        {events(false, true, false, false), true, ""},  // focus back, still minimised
        {events(false, false, false, true), false, "Window back in focus: the game goes on"},
        {events(false, false, true, true), false, ""},  // minimised and restored between two polls
        {events(false, false, false, false), false, ""},
    };
    int i = 0;
    // All steps act on one object, so each expected result depends on the steps before it.
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        EXPECT_EQ(focus.apply(s.in), s.said);
        EXPECT_EQ(focus.paused(), s.paused);
    }
}

}  // namespace
