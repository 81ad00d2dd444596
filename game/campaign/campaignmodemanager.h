// The campaign level manager. For now only the shared instance and the death
// flag the player controller raises; the campaign issue fills in the quota,
// the spawn points, the result screens and the failure sequence that serves
// `CheckDead`, keeping this class and its names.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

class CampaignModeManager : public engine::Component {
    FPS_COMPONENT(CampaignModeManager)
public:
    CampaignModeManager();

    // The last one created; empty once it is destroyed.
    static inline engine::Ref<CampaignModeManager> instance{"CampaignModeManager.instance"};
    // Raised by the player controller in every frame the player is dead.
    static inline bool CheckDead = false;

    // Head-shot kills in this level, raised by the player's hit-scan fire.
    int totalHeadShot = 0;
    void HeadShotAddition();
};
