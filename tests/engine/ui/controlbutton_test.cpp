/*
 * Checks that a press on a widget holds a named control, and that the control is released when the
 * finger lifts or the widget goes away. The tests call PointerEvents directly, with no router or
 * layout between, then run a frame and read the outcome from the static Controls queries. That
 * frame matters: the queries are read after it, not straight after the press.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/controls/controls.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/controlbutton.h"
#include "engine/ui/pointerevents.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

struct Pad {
    SceneObject* object;
    PointerEvents* pointer;
};

// Adds a ControlButton alone and fetches the PointerEvents after one frame, so the pad has a
// pointer only if the button brought one along.
Pad jumpPad(TestGame& g) {
    SceneObject* o = g.scene().createObject("JumpButton");
    o->addComponent<ControlButton>()->control = "Jump";
    g.frame();
    return {o, o->getComponent<PointerEvents>()};
}

}  // namespace

TEST(UiControlButton, HoldsItsControlFromFingerDownToFingerUp) {
    TestGame g;
    Pad pad = jumpPad(g);
    ASSERT_NE(pad.pointer, nullptr);
    EXPECT_FALSE(Controls::button("Jump"));

    pad.pointer->pointerDown();
    g.frame();
    EXPECT_TRUE(Controls::buttonDown("Jump"));
    // Being held outlasts the press, while buttonDown belongs to the frame of the press and must
    // be false by now.
    g.runFrames(5);
    EXPECT_TRUE(Controls::button("Jump"));
    EXPECT_FALSE(Controls::buttonDown("Jump"));

    pad.pointer->pointerUp();
    g.frame();
    EXPECT_FALSE(Controls::button("Jump"));
    EXPECT_TRUE(Controls::buttonUp("Jump"));
}

// A button hidden (or switched off) under the finger never reports the finger lifting.
TEST(UiControlButton, LetsGoWhenItGoesAwayUnderTheFingerAndTakesNoPressWhileOff) {
    struct Case {
        const char* what;
        void (*takeAway)(SceneObject&);
        void (*bringBack)(SceneObject&);
    };
    const Case cases[] = {
        {"hidden", [](SceneObject& o) { o.setActive(false); }, [](SceneObject& o) { o.setActive(true); }},
        {"disabled", [](SceneObject& o) { o.getComponent<ControlButton>()->setEnabled(false); },
         [](SceneObject& o) { o.getComponent<ControlButton>()->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        Pad pad = jumpPad(g);
        pad.pointer->pointerDown();
        g.frame();
        ASSERT_TRUE(Controls::button("Jump"));

        c.takeAway(*pad.object);
        g.frame();
        EXPECT_FALSE(Controls::button("Jump"));
        // No pointerUp comes between the presses, as the finger's lift is never reported. This
        // press must be ignored, and the one after bringBack must work without a release first.
        pad.pointer->pointerDown();
        g.frame();
        EXPECT_FALSE(Controls::button("Jump"));

        c.bringBack(*pad.object);
        pad.pointer->pointerDown();
        g.frame();
        EXPECT_TRUE(Controls::button("Jump"));
    }
}
