// Fills the team match's result panel: kills and the reward drawn for show.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class Text;
}

class PlayerManager : public engine::Component {
    FPS_COMPONENT(PlayerManager, "playerManager")
public:
    PlayerManager();
    static const engine::FieldTable& publishedFields();


    // The reward is shown only; no balance receives it.
    void TDMComplete();

    engine::Ref<engine::Text> totalKills;
    engine::Ref<engine::Text> totalHeadShots;
    engine::Ref<engine::Text> totalreward;
    int TotalKills = 0;
    int TotalHeadShots = 0;
    int Rewards = 0;
};
