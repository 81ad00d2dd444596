#include "game/menus/mainmenucontroller.h"

#include "game/player/referencefields.h"

MainMenuController::MainMenuController() {
    fields().add(referencefields::of("TDM_Panel", TDM_Panel));
    field("backBtnCounter", backBtnCounter);
}

void MainMenuController::awake() { Instance = this; }
