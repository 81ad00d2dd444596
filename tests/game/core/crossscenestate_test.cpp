/*
 * Checks what outlives a scene change, and that quitting is passed to the engine as a request.
 * Values in CrossSceneState must survive the load, while a shared instance must vanish with the
 * scene that held it.
 */
#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/template.h"
#include "game/core/crossscenestate.h"
#include "game/core/quitapplication.h"
#include "game/menus/mainmenucontroller.h"
#include "game/menus/menumanager.h"
#include "support/testgame.h"

using testing_support::TestGame;

TEST(CoreCrossSceneState, StaticsSurviveASceneLoadAndTheSharedInstanceDoesNot) {
    TestGame g;
    g.loadScene(1, "Menu", [](engine::Scene& s) {
        s.createObject("Menu")->addComponent<MainMenuController>();
        s.createObject("Manager")->addComponent<MenuManager>();
    });
    // Without this, the final check could pass merely because the controller had never been
    // registered.
    ASSERT_TRUE(engine::Shared::get<MainMenuController>());
    CrossSceneState::current().menuMode = 3;
    CrossSceneState::current().selectedLevel = 5;
    CrossSceneState::current().selectedWeapon = 2;
    CrossSceneState::current().sensitivity = 0.4f;
    CrossSceneState::current().flagChoice = 9;
    CrossSceneState::current().teamMatchMap = 1;

    // Match gets no builder, so nothing in it can register a new MainMenuController.
    g.engine().director().add(4, "Match", nullptr);
    engine::Scenes::load("Match");
    // The load is given a frame to take effect before the new scene is examined.
    g.frame();
    ASSERT_EQ(g.scene().name(), "Match");

    EXPECT_EQ(CrossSceneState::current().menuMode, 3);
    EXPECT_EQ(CrossSceneState::current().selectedLevel, 5);
    EXPECT_EQ(CrossSceneState::current().selectedWeapon, 2);
    EXPECT_FLOAT_EQ(CrossSceneState::current().sensitivity, 0.4f);
    EXPECT_EQ(CrossSceneState::current().flagChoice, 9);
    EXPECT_EQ(CrossSceneState::current().teamMatchMap, 1);
    // A shared instance points into the scene it was made in only.
    EXPECT_FALSE(engine::Shared::get<MainMenuController>());
}

TEST(CoreQuit, AsksTheRunningGameToEnd) {
    TestGame g;
    EXPECT_FALSE(g.engine().quitRequested());
    // Only sets a request that the engine can be asked about; the call returns and the test goes
    // on.
    quitApplication();
    EXPECT_TRUE(g.engine().quitRequested());
}
