#include "game/menus/mainmenucontroller.h"

void MainMenuController::awake() { Instance = this; }
