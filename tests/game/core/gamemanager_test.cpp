/*
 * Checks the manager of a gameplay scene: pause and resume, timed banners, look sensitivity, map
 * choice, restart and quit. buildScene wires a manager to the objects it controls, and the
 * fixture's load() puts that into a new scene, runs the first frame and fetches the manager. Tests
 * then call the manager directly, through its named operations or through input, and look at the
 * time scale, the active objects and the store. Saved values last from one load to the next within
 * a test, which the sensitivity tests depend on.
 */
#include <gtest/gtest.h>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/scenes/scenedirector.h"
#include "engine/store/store.h"
#include "engine/time/time.h"
#include "engine/ui/slider.h"
#include "game/core/gameevents.h"
#include "game/core/gamemanager.h"
#include "game/core/savedkeys.h"
#include "game/player/camerarotate.h"
#include "game/player/playerrotate.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// A gameplay scene as far as the manager sees it: the look rig, the pause
// menu with its slider, the HUD, two banners and three maps.
void buildScene(Scene& s, float sliderStart = 1.0f) {
    auto* body = s.createObject("Body");
    auto* yaw = body->addComponent<PlayerRotate>();
    auto* tilt = s.createObject("ViewCamera", &body->transform())->addComponent<CameraRotate>();

    auto* panel = s.createObject("PausePanel");
    auto* slider = s.createObject("SensitivitySlider", &panel->transform())->addComponent<Slider>();
    slider->setRange(1.0f, 10.0f);
    // Set without a change event, so building the scene neither saves a sensitivity nor hands one
    // to the controllers.
    slider->setValueWithoutNotify(sliderStart);
    panel->setActive(false);

    auto* gm = s.createObject("GameManager")->addComponent<GameManager>();
    gm->pausePanel = panel;
    gm->cameraManager = tilt;
    gm->playerRotateManager = yaw;
    gm->cameraSensitivitySlider = slider;
    gm->playerUI = s.createObject("PlayerUI");
    // Loops over the addresses of the manager's fields, so each assignment fills the field itself
    // and not a copy.
    for (auto* banner : {&gm->headshot, &gm->killFlare}) {
        *banner = s.createObject(banner->name());
        (*banner)->setActive(false);
    }
    gm->map1 = s.createObject("Map1");
    gm->map2 = s.createObject("Map2");
    gm->map3 = s.createObject("Map3");
    gm->map3->setActive(false);
}

class GameManagerTest : public ::testing::Test {
protected:
    void load(float sliderStart = 1.0f) {
        // Each load gets its own index and name, so one test can load several scenes in turn.
        const int index = ++sceneIndex;
        g.loadScene(index, "Match" + std::to_string(index), [sliderStart](Scene& s) { buildScene(s, sliderStart); });
        // The manager applies the saved sensitivity in its start, so the tests need this frame
        // before they look at the slider or the controllers.
        g.frame();  // start
        // Fetched again after every load, because the previous manager went away with its scene.
        gm = engine::Shared::get<GameManager>();
    }
    Slider& slider() { return *gm->cameraSensitivitySlider; }

    TestGame g;
    int sceneIndex = 0;
    GameManager* gm = nullptr;
};

}  // namespace

TEST_F(GameManagerTest, PauseHoldsTimedSequencesAndResumeContinuesThem) {
    load();
    gm->startSequence(gm->HeadshotShow());
    g.runFor(0.5);
    ASSERT_TRUE(gm->headshot->activeSelf());

    gm->GamePause();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(gm->pausePanel->activeSelf());
    EXPECT_FALSE(gm->playerUI->activeSelf());
    // Five seconds would end the one-second banner many times over if its wait did not follow the
    // time scale.
    g.runFor(5.0);
    EXPECT_TRUE(gm->headshot->activeSelf());

    gm->GameResume();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(gm->pausePanel->activeSelf());
    EXPECT_TRUE(gm->playerUI->activeSelf());
    // The banner has now used 0.5 s before the pause and 0.4 s after it; the next 0.2 s takes it
    // to 1.1 s and past its limit.
    g.runFor(0.4);
    EXPECT_TRUE(gm->headshot->activeSelf());  // half a second of it was left
    g.runFor(0.2);
    EXPECT_FALSE(gm->headshot->activeSelf());
}

TEST_F(GameManagerTest, EachHeadshotHidesTheBannerAfterItsOwnSecond) {
    load();
    (*gm->operations().find("HeadshotShow"))(Value());
    g.runFor(0.6);
    gm->startSequence(gm->HeadshotShow());
    // This is 1.1 s after the first headshot but only 0.5 s after the second, which does not
    // extend the showing.
    g.runFor(0.5);
    EXPECT_FALSE(gm->headshot->activeSelf());  // the first one's second is over
}

TEST_F(GameManagerTest, ARaisedKillFlareIsShownForOneSecondAndTheRequestCleared) {
    load();
    gm->enemyDie = true;
    // A single frame must both show the flare and clear the flag; a flag left set would start the
    // sequence again in the next frame.
    g.frame();
    EXPECT_FALSE(gm->enemyDie);
    EXPECT_TRUE(gm->killFlare->activeSelf());
    g.runFor(1.1);
    EXPECT_FALSE(gm->killFlare->activeSelf());
}

TEST_F(GameManagerTest, WithNothingSavedTheSliderStartsAtTheTiltDefault) {
    load();
    // The slider was built at 1.0, so the 6.0 must have been put there during start.
    EXPECT_FLOAT_EQ(slider().value(), 6.0f);
    EXPECT_FLOAT_EQ(gm->cameraManager->normalSens, 6.0f);
    EXPECT_FLOAT_EQ(gm->playerRotateManager->normalSens, 6.0f);
}

TEST_F(GameManagerTest, TheSliderSavesBothKeysAndTheNextSceneStartsFromThem) {
    load();
    // Unlike setValueWithoutNotify, this fires the change event, and through it the manager
    // updates both controllers and both saved keys.
    slider().setValue(3.5f);
    EXPECT_FLOAT_EQ(gm->cameraManager->normalSens, 3.5f);
    EXPECT_FLOAT_EQ(gm->playerRotateManager->normalSens, 3.5f);
    // The fallback of -1 lies outside the slider's range of 1 to 10, so a key that was never
    // written cannot pass.
    EXPECT_FLOAT_EQ(Store::getFloat(SavedKeys::CameraSensitivityY.text, -1), 3.5f);
    EXPECT_FLOAT_EQ(Store::getFloat(SavedKeys::CameraSensitivityX.text, -1), 3.5f);

    // The new scene builds its slider at 1.0 again, so 3.5 can only come from the store.
    load();
    EXPECT_FLOAT_EQ(slider().value(), 3.5f);
    EXPECT_FLOAT_EQ(gm->cameraManager->normalSens, 3.5f);
    EXPECT_FLOAT_EQ(gm->playerRotateManager->normalSens, 3.5f);
}

TEST_F(GameManagerTest, TheSavedValueReachesTheControllersEvenWhenTheSliderAlreadyShowsIt) {
    // Only the Y key is written, yet both controllers must receive its value.
    SavedKeys::CameraSensitivityY.write(4.0f);
    load(4.0f);  // no change event fires for an unchanged value
    EXPECT_FLOAT_EQ(gm->cameraManager->normalSens, 4.0f);
    EXPECT_FLOAT_EQ(gm->playerRotateManager->normalSens, 4.0f);
}

TEST_F(GameManagerTest, ASensitivityCallBeforeStartKeepsTheSavedValue) {
    SavedKeys::CameraSensitivityY.write(3.5f);
    // Loads directly and not through load(), whose extra frame would already have run start.
    g.loadScene(1, "Match", [](Scene& s) { buildScene(s); });
    gm = engine::Shared::get<GameManager>();
    ASSERT_NE(gm, nullptr);
    (*gm->operations().find("SetCameraSensitivity"))(Value(0.0f));  // the slider still shows 1.0 here
    // A call this early must not save anything, or the slider's 1.0 would replace the player's 3.5
    // before start has read it.
    EXPECT_FLOAT_EQ(Store::getFloat(SavedKeys::CameraSensitivityY.text, -1), 3.5f);
    g.frame();
    EXPECT_FLOAT_EQ(slider().value(), 3.5f);
    EXPECT_FLOAT_EQ(gm->cameraManager->normalSens, 3.5f);
    EXPECT_FLOAT_EQ(Store::getFloat(SavedKeys::CameraSensitivityY.text, -1), 3.5f);
    // The X key was not written by the test, so start must have brought it in line with Y.
    EXPECT_FLOAT_EQ(Store::getFloat(SavedKeys::CameraSensitivityX.text, -1), 3.5f);
}

TEST_F(GameManagerTest, MapEnableShowsOneMapAndIgnoresOtherIndices) {
    struct Case {
        int index;
        bool map1, map2, map3;
    };
    // The scene starts with maps 1 and 2 shown and map 3 hidden.
    const Case cases[] = {
        {0, true, false, false}, {1, false, true, false}, {2, false, false, true},
        {3, true, true, false},  {-1, true, true, false},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, since the maps would otherwise keep the state left by the
        // case before. For 3 and -1 the expected result is simply the starting state.
        load();
        (*gm->operations().find("MapEnable"))(Value(c.index));
        EXPECT_EQ(gm->map1->activeSelf(), c.map1) << c.index;
        EXPECT_EQ(gm->map2->activeSelf(), c.map2) << c.index;
        EXPECT_EQ(gm->map3->activeSelf(), c.map3) << c.index;
    }
}

TEST_F(GameManagerTest, RestartLeavesThePauseAndReloadsTheScene) {
    load();
    const int index = Scenes::activeIndex();
    // A Ref becomes empty once its object is gone, so it can show that the old manager was really
    // replaced, which the raw gm pointer cannot.
    const Ref<GameManager> before(gm);
    gm->GamePause();
    gm->restart();
    // The time scale is restored within the call, before the reload takes place in the next frame.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    g.frame();
    EXPECT_EQ(Scenes::activeIndex(), index);
    EXPECT_TRUE(before.empty());
    EXPECT_TRUE(engine::Shared::get<GameManager>());
}

TEST_F(GameManagerTest, QuitAsksTheGameToEnd) {
    load();
    (*gm->operations().find("ApplicationQuit"))(Value());
    EXPECT_TRUE(g.engine().quitRequested());
}

TEST_F(GameManagerTest, EscapePausesAndOnThePausePanelResumes) {
    load();
    int paused = 0, resumed = 0;
    // The listener belongs to the manager and adds one to either counter, depending on the state
    // reported.
    GameEvents::current().pauseChanged.listen(*gm, [&](const PauseChange& c) { ++(c.paused ? paused : resumed); });

    g.press("Escape");
    g.frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(gm->pausePanel->activeSelf());
    EXPECT_FALSE(gm->playerUI->activeSelf());
    g.runFrames(5);  // held for one frame only: still paused
    EXPECT_TRUE(gm->pausePanel->activeSelf());

    g.press("Escape");
    g.frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(gm->pausePanel->activeSelf());
    EXPECT_TRUE(gm->playerUI->activeSelf());
    // One event for each press: the five idle frames in between must not raise more.
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(GameManagerTest, EscapeOnAScreenFrozenByAResultLeavesItFrozen) {
    load();
    // Set directly and not through GamePause, so time stands still while the pause panel is
    // hidden.
    Time::setTimeScale(0.0f);  // a result panel's freeze
    g.press("Escape");
    g.frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // Escape resumes only when the pause panel is open, and it does not open the panel over a
    // freeze that came from elsewhere.
    EXPECT_FALSE(gm->pausePanel->activeSelf());
}
