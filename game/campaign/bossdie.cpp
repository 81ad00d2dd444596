#include "game/campaign/bossdie.h"
#include "engine/loop/sharedinstances.h"
#include "game/core/crossscenestate.h"

#include "game/campaign/campaignmodemanager.h"
#include "game/core/gameevents.h"

void BossDie::onDestroy() {
    GameEvents::current().bossGone.raise(BossGone{object()});
    // Leaving the scene takes the campaign manager away first, so nobody hears
    // that; the flag goes up all the same, and the next campaign start clears it.
    if (!engine::Shared::get<CampaignModeManager>()) CrossSceneState::current().levelComplete = true;
}
