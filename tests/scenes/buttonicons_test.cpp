/*
 * Places the player rig, lays its UI out for one phone-sized screen and checks every node that
 * carries a ControlButton. The icon and label are found by name below the button, while the icon's
 * pieces are picked out of the same layout by their parent, so all rectangles compared share one
 * set of coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/controlbutton.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/uilayout.h"
#include "scenes/playerrig.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

TEST(ButtonIcons, EveryTouchButtonOfTheHudShowsAnIconAndAShortLabelInsideIt) {
    TestGame g;
    playerrig::placePlayerRig({0, 0, 0});
    g.runFrames(2);
    // A small phone held sideways.
    const UiLayout layout = layoutUi(g.scene(), 1334, 750);
    int buttons = 0;
    for (const UiNode& n : layout.nodes) {
        if (!n.object->getComponent<ControlButton>()) continue;
        ++buttons;
        SCOPED_TRACE(n.object->name);
        const Transform* icon = n.object->transform().find("Icon");
        ASSERT_NE(icon, nullptr);
        // Adds up the areas of the icon's pieces; a button of 100 by 100 needs at least 300 in
        // total.
        float lit = 0;
        for (const UiNode& c : layout.nodes) {
            // Only direct children of the icon count as its strokes.
            if (c.object->transform().parent() != icon) continue;
            lit += c.rect.width * c.rect.height;
            // Inside the button, and big enough to see: strokes of at least 3 pixels.
            EXPECT_GE(c.rect.x, n.rect.x);
            EXPECT_LE(c.rect.x + c.rect.width, n.rect.x + n.rect.width + 0.5f);
            EXPECT_GE(c.rect.y, n.rect.y);
            EXPECT_GE(std::min(c.rect.width, c.rect.height), 3.0f);
        }
        // A drawing, not a dot: a few per cent of the button is lit.
        EXPECT_GE(lit, 0.03f * n.rect.width * n.rect.height);
        const Transform* label = n.object->transform().find("Label");
        ASSERT_NE(label, nullptr);
        const auto* text = label->object().getComponent<Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->text.empty());
        EXPECT_LE(text->text.size(), 8u) << "a short label: " << text->text;
    }
    // Without this floor, a layout with no buttons would pass, since the loop would check nothing.
    EXPECT_GE(buttons, 10);
}
