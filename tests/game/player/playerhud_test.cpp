/*
 * Checks two parts of the HUD that follow the player's input: the arrows that light up with the
 * stick, and the run and aim buttons along with the focus blur. The arrow test needs only a bare
 * game with the animation component. The button test uses the full rig, since the buttons depend
 * on how the body really moves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/focusblur.h"
#include "game/player/joystickarrowanimation.h"
#include "playerfixture.h"

using namespace engine;
using playertest::PlayerFixture;
using testing_support::TestGame;

namespace {

class PlayerHudButtons : public PlayerFixture {};

}  // namespace

TEST(PlayerStickArrows, ShowWhichWayTheStickLeans) {
    TestGame g;
    auto* stick = createObject("Stick")->addComponent<JoystickArrowAnimation>();
    std::vector<SceneObject*> arrows;
    // The order matters: the component tells the arrows apart by their position in this list, and
    // the expected strings follow it.
    for (const char* name : {"Right", "Left", "Up", "Down"}) {
        arrows.push_back(createObject(name));
        stick->arrows.push_back(arrows.back());
    }
    struct Case {
        float h, v;
        const char* shown;  // right, left, up, down as 1 / 0
    };
    // A lean of 0.5 shows nothing and 0.6 does, so the threshold lies between them. The axes are
    // judged apart, which lets (-0.6, 0.6) light both left and up.
    const Case cases[] = {
        {1, 0, "1000"},  {-1, 0, "0100"},       {0.5f, 0, "0000"}, {-0.6f, 0.6f, "0110"},
        {0, -1, "0001"}, {0.9f, -0.9f, "1001"}, {0, 0, "0000"},
    };
    for (const Case& c : cases) {
        g.axis("Horizontal", c.h);
        g.axis("Vertical", c.v);
        g.frame();
        std::string seen;
        for (SceneObject* a : arrows) seen += a->activeSelf() ? '1' : '0';
        EXPECT_EQ(seen, c.shown) << c.h << "," << c.v;
    }
}

TEST_F(PlayerHudButtons, RunButtonShowsWhenGoingForwardAndTheAimButtonHidesWhileRunning) {
    settle();
    SceneObject* run = pc->sprintButton.get();
    SceneObject* aim = pc->AimButton.get();
    EXPECT_FALSE(run->activeSelf());
    EXPECT_TRUE(aim->activeSelf());

    g.axis("Vertical", 1);
    g.runFor(0.3);
    EXPECT_TRUE(run->activeSelf());
    EXPECT_TRUE(aim->activeSelf());

    g.hold("Fire2");
    g.runFor(0.3);
    ASSERT_TRUE(pc->running);
    EXPECT_FALSE(aim->activeSelf());
    // A weapon may switch the blur on while the player runs; it stays on then.
    pc->focus->setEnabled(true);
    g.frame();
    EXPECT_TRUE(pc->focus->enabled());

    g.release("Fire2");
    g.axis("Vertical", -1);
    g.runFor(0.3);
    EXPECT_FALSE(run->activeSelf());
    EXPECT_TRUE(aim->activeSelf());
    // Ending the run also clears the blur that was switched on during it.
    EXPECT_FALSE(pc->focus->enabled());
}
