// The look sensitivity of every gameplay scene: saved in one scene, restored
// in the next, and changed from the slider on the scene's pause panel.
#include <gtest/gtest.h>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/slider.h"
#include "game/core/gamemanager.h"
#include "game/core/savedkeys.h"
#include "game/core/scenelist.h"
#include "game/player/camerarotate.h"
#include "game/player/playerrotate.h"
#include "scenes/buildlist.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

struct GameplayScene {
    const char* name;
    int index;
};
// A new gameplay scene belongs in this table, which the restore test runs through.
constexpr GameplayScene kScenes[] = {{"campaign", SceneList::CampaignIndex},
                                     {"team match", SceneList::TDMIndex},
                                     {"grenade match", SceneList::GrenadeIndex},
                                     {"training ground", SceneList::CorridorsIndex}};

// The scenes must be registered before one can be loaded by index. The two frames let the
// controllers and the slider take up the saved value before a test reads them.
void load(TestGame& g, int index) {
    registerScenes(g.engine().director());
    g.engine().loadSceneNow(index);
    g.runFrames(2);
}

}  // namespace

TEST(LookSensitivity, EveryGameplaySceneRestoresTheSavedValueOnBothControllersAndItsSlider) {
    for (const GameplayScene& s : kScenes) {
        SCOPED_TRACE(s.name);
        TestGame g;
        // Written before the load, because the scene reads them as it starts. 3 differs from the 6
        // the team match uses with nothing saved, so a value that was ignored would show there.
        SavedKeys::CameraSensitivityY.write(3.0f);
        SavedKeys::CameraSensitivityX.write(3.0f);
        load(g, s.index);
        auto* yaw = g.scene().findObjectOfType<PlayerRotate>();
        auto* tilt = g.scene().findObjectOfType<CameraRotate>();
        ASSERT_NE(yaw, nullptr);
        ASSERT_NE(tilt, nullptr);
        EXPECT_FLOAT_EQ(yaw->normalSens, 3.0f);
        EXPECT_FLOAT_EQ(tilt->normalSens, 3.0f);
        ASSERT_NE(engine::Shared::get<GameManager>(), nullptr);
        Slider* slider = engine::Shared::get<GameManager>()->cameraSensitivitySlider.get();
        ASSERT_NE(slider, nullptr) << "no slider to change it with";
        EXPECT_FLOAT_EQ(slider->value(), 3.0f);
        // On the pause panel, where a paused player finds it.
        ASSERT_NE(engine::Shared::get<GameManager>()->pausePanel.get(), nullptr);
        EXPECT_TRUE(
            slider->object().transform().isChildOf(&engine::Shared::get<GameManager>()->pausePanel->transform()));

        // Moving the slider alone must reach both controllers and both saved keys; the test
        // touches none of them itself.
        slider->setValue(8.0f);
        g.frame();
        EXPECT_FLOAT_EQ(yaw->normalSens, 8.0f);
        EXPECT_FLOAT_EQ(tilt->normalSens, 8.0f);
        // The fallback of 0 makes a key that was never written fail here.
        EXPECT_FLOAT_EQ(SavedKeys::CameraSensitivityY.readOr(0.0f), 8.0f);
        EXPECT_FLOAT_EQ(SavedKeys::CameraSensitivityX.readOr(0.0f), 8.0f);
    }
}

// Depends on a new TestGame starting without saved keys: the test above leaves 8 behind, and any
// carry-over would show up here instead of 6.
TEST(LookSensitivity, WithNothingSavedTheTeamMatchStartsAtTheTiltControllersSix) {
    TestGame g;
    load(g, SceneList::TDMIndex);
    EXPECT_FLOAT_EQ(engine::Shared::get<GameManager>()->cameraSensitivitySlider->value(), 6.0f);
    EXPECT_FLOAT_EQ(g.scene().findObjectOfType<PlayerRotate>()->normalSens, 6.0f);
}
