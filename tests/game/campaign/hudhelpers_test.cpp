/*
 * Runs small scenes through a test game to check three HUD components: one that hides its object
 * after a set time, one that plays a random clip whenever its object is shown, and one that turns
 * its object a little every frame.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/audioclip.h"
#include "engine/audio/audiosource.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "game/campaign/randomkillingsound.h"
#include "game/campaign/rotatetransform.h"
#include "game/campaign/timedhide.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

TEST(KillEffectsHud, AMessageShownAgainIsStillHiddenByItsFirstShowing) {
    TestGame g;
    SceneObject* message = createObject("Message");
    message->addComponent<TimedHide>();  // default: 1 s
    g.runFor(0.3);
    message->setActive(false);
    g.runFor(0.2);
    message->setActive(true);
    // This brings the clock to 0.9 s, and the next step to 1.1 s, just past the 1 s limit. A timer
    // restarted by the second showing at 0.5 s would last until 1.5 s and fail the final check.
    g.runFor(0.4);
    EXPECT_TRUE(message->activeSelf());
    g.runFor(0.2);
    EXPECT_FALSE(message->activeSelf());
}

TEST(KillEffectsHud, EachShowingPlaysOneOfTheClipsOnce) {
    TestGame g;
    SceneObject* obj = createObject("KillSound");
    auto* source = obj->addComponent<AudioSource>();
    auto* sound = obj->addComponent<RandomKillingSound>();
    sound->source = source;
    sound->clips = {AudioClip("kill1", 0.5f), AudioClip("kill2", 0.5f), AudioClip("kill3", 0.5f)};
    obj->setActive(false);

    constexpr int kShows = 40;
    for (int i = 0; i < kShows; ++i) {
        obj->setActive(true);
        g.frame();
        obj->setActive(false);
    }
    ASSERT_EQ(source->playCount(), kShows);
    std::set<std::string> played;
    // With an even pick, 40 plays miss one of three clips less than once in a million runs.
    for (const auto& p : source->plays()) played.insert(p.clip.name());
    EXPECT_EQ(played, (std::set<std::string>{"kill1", "kill2", "kill3"}));
}

TEST(KillEffectsHud, TheSpinnerTurnsItsLocalZBySpeedEachFrame) {
    TestGame g(1, 30.0);
    SceneObject* hud = createObject("Hud");
    // The turned parent separates local from world rotation: a turn about the world z axis would
    // disturb the icon's local x and y.
    hud->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    SceneObject* icon = createObject("Icon", &hud->transform());
    icon->addComponent<RotateTransform>()->speed = 3.0f;
    g.runFrames(10);
    const Vec3 e = icon->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 0.0f, 1e-3f);
    EXPECT_NEAR(e.z, 30.0f, 1e-2f);
}
