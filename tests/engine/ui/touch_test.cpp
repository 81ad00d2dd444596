/*
 * Calls scroll areas and pointer targets directly, as a finger would reach them, and checks which
 * calls take effect. Scrolling moves a content object under the strip and depends on the axis and
 * interactable flags; presses and releases reach listeners in pairs. Both parts also cover an
 * object that goes away or is hidden in the middle of use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/scrollrect.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

TEST(UiScrollRect, DragMovesTheContentAlongTheAllowedAxesOnly) {
    TestGame g;
    SceneObject* strip = g.scene().createObject("levelStrip");
    auto* scroll = strip->addComponent<ScrollRect>();
    SceneObject* content = g.scene().createObject("content", &strip->transform());
    scroll->content = content->addComponent<RectTransform>();

    scroll->setContentPosition({0, 40});
    EXPECT_EQ(content->transform().localPosition().y, 40.0f);
    scroll->vertical = false;
    // From (0, 40), x takes the -30, while y keeps its 40 because the vertical axis is off.
    scroll->scrollBy({-30, 25});
    EXPECT_EQ(scroll->contentPosition(), (Vec2{-30, 40}));

    scroll->interactable = false;  // no finger reaches it
    scroll->scrollBy({-30, 0});
    EXPECT_EQ(scroll->contentPosition(), (Vec2{-30, 40}));

    // Without its content the strip reads zero and a drag does nothing.
    scroll->interactable = true;
    // The scroll area outlives its content here, so it has to notice the loss instead of using the
    // destroyed object.
    destroy(content);
    scroll->scrollBy({10, 10});
    EXPECT_EQ(scroll->contentPosition(), (Vec2{}));
    g.frame();
    EXPECT_EQ(g.log().errorCount(), 0);
}

TEST(UiPointerEvents, DownThenUpReachTheListenersOfAShownObject) {
    TestGame g;
    auto* pad = g.scene().createObject("turntable")->addComponent<PointerEvents>();
    std::vector<std::string> calls;
    pad->addDownListener([&] { calls.push_back("down"); });
    pad->addUpListener([&] { calls.push_back("up"); });

    // Returns false and calls no listener, since there is no press to end.
    EXPECT_FALSE(pad->pointerUp());  // a release with no press before it
    EXPECT_TRUE(pad->pointerDown());
    EXPECT_TRUE(pad->pressed());
    EXPECT_TRUE(pad->pointerUp());
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));

    // Hidden while pressed: the finger's release no longer belongs to it.
    pad->pointerDown();
    pad->object().setActive(false);
    // A press on a hidden object is refused, so the list at the end has one new "down" and not
    // two.
    EXPECT_FALSE(pad->pointerDown());
    pad->object().setActive(true);
    // Hiding dropped the press for good; showing the object again doesn't bring it back, and the
    // release finds nothing to end.
    EXPECT_FALSE(pad->pointerUp());
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "down"}));
}
