// One hit-direction arrow on the HUD: a chevron on a ring round the
// crosshair whose tip points toward the attacker. The player controller turns
// the arrow's object about the screen's axis by the hit's angle; unturned,
// the attacker is behind the player and the tip points down. The layout
// does not turn pictures, so the chevron is made of upright squares set out
// along the turned direction. The controller never removes the arrows it
// makes, so each one fades and goes by itself: without this a long fight
// would pile them up for ever.
#pragma once
#include "engine/objects/component.h"
#include "engine/ui/colour.h"
#include "engine/ui/vec2.h"

class HitDirectionArrow : public engine::Component {
    FPS_COMPONENT(HitDirectionArrow)
public:
    static const engine::FieldTable& publishedFields();

    void start() override;

    // Seconds of game time the arrow stays, fading out over them.
    float lifetime = 1.5f;
    // The tip's distance from the crosshair, the squares' size and their
    // spacing along each wing, in canvas units, and the squares per wing.
    float radius = 230.0f;
    float dotSize = 16.0f;
    float spacing = 13.0f;
    int wingDots = 4;
    engine::Colour colour{0.9f, 0.1f, 0.05f, 0.9f};

    // The way the tip points on the screen (x right, y up) for an arrow
    // object turned `rollDegrees` about the screen's axis.
    static engine::Vec2 pointing(float rollDegrees);
};
