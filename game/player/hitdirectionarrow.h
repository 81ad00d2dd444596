// One hit-direction arrow on the HUD. The player controller never removes
// the arrows it makes, so each one fades and goes by itself: without this a
// long fight would pile them up for ever.
#pragma once
#include "engine/objects/component.h"

class HitDirectionArrow : public engine::Component {
    FPS_COMPONENT(HitDirectionArrow)
public:
    HitDirectionArrow();

    void start() override;

    // Seconds of game time the arrow stays, fading out over them.
    float lifetime = 1.5f;
};
