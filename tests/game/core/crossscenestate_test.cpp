#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/template.h"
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
    ASSERT_TRUE(engine::Shared::get<MainMenuController>());
    MainMenuController::SelectedMode = 3;
    MainMenuController::SelectedLevel = 5;
    MainMenuController::selectWeapon = 2;
    MainMenuController::SensitivityValue = 0.4f;
    MainMenuController::TempFlagIndex = 9;
    MenuManager::selectedMode = 1;

    g.engine().director().add(4, "Match", nullptr);
    engine::Scenes::load("Match");
    g.frame();
    ASSERT_EQ(g.scene().name(), "Match");

    EXPECT_EQ(MainMenuController::SelectedMode, 3);
    EXPECT_EQ(MainMenuController::SelectedLevel, 5);
    EXPECT_EQ(MainMenuController::selectWeapon, 2);
    EXPECT_FLOAT_EQ(MainMenuController::SensitivityValue, 0.4f);
    EXPECT_EQ(MainMenuController::TempFlagIndex, 9);
    EXPECT_EQ(MenuManager::selectedMode, 1);
    // A shared instance points into the scene it was made in only.
    EXPECT_FALSE(engine::Shared::get<MainMenuController>());
}

TEST(CoreQuit, AsksTheRunningGameToEnd) {
    TestGame g;
    EXPECT_FALSE(g.engine().quitRequested());
    quitApplication();
    EXPECT_TRUE(g.engine().quitRequested());
}
