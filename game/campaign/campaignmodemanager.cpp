#include "game/campaign/campaignmodemanager.h"

CampaignModeManager::CampaignModeManager() {
    instance = this;
    field("CheckDead", CheckDead);
    field("totalHeadShot", totalHeadShot);
    operation("HeadShotAddition", [this](const engine::Value&) { HeadShotAddition(); });
}

void CampaignModeManager::HeadShotAddition() { totalHeadShot += 1; }
