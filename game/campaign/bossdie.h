// Carried by a campaign boss: its object going away tells the scene (the game
// events' `bossGone`), and the campaign manager completes the level. Leaving
// the scene destroys the boss too and so raises the flag; the next campaign
// start clears it.
#pragma once
#include "engine/objects/component.h"

class BossDie : public engine::Component {
    FPS_COMPONENT(BossDie)
public:
    void onDestroy() override;
};
