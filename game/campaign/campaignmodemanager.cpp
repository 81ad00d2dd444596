#include "game/campaign/campaignmodemanager.h"

CampaignModeManager::CampaignModeManager() {
    instance = this;
    field("CheckDead", CheckDead);
}
