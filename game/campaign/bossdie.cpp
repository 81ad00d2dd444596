#include "game/campaign/bossdie.h"

#include "game/campaign/campaignmodemanager.h"

void BossDie::onDestroy() { CampaignModeManager::checkCompletor = true; }
