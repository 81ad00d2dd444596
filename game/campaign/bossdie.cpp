#include "game/campaign/bossdie.h"

#include "game/campaign/campaignmodemanager.h"
#include "game/core/gameevents.h"

void BossDie::onDestroy() {
    // The flag is raised even while the scene is left and the campaign manager
    // is already gone: the next campaign start clears it.
    CampaignModeManager::checkCompletor = true;
    GameEvents::current().bossGone.raise(BossGone{object()});
}
