#include "game/menus/mainmenucontroller.h"

#include "game/core/menulinks.h"
#include "game/core/showobject.h"

MainMenuController::MainMenuController() {
    field("TDM_Panel", TDM_Panel);
    field("backBtnCounter", backBtnCounter);
}

void MainMenuController::awake() {
    Instance = this;
    // The team-match panel's grenade-match button opens the panel as a page.
    MenuLinks::offerTeamMatchPage(*this, [this] {
        show(TDM_Panel, true);
        ++backBtnCounter;
    });
}
