// The colours and motion numbers the soldiers' figures are built with, one
// set per side (1 the player's side, 2 the other). The scenes fill it from
// their designer table before the first character appears; a figure built
// before that gets the plain look below. One per engine.
#pragma once
#include "engine/loop/enginesystem.h"
#include "engine/ui/colour.h"

namespace engine {
class Engine;
}

namespace enemyai {

struct FigureLook {
    engine::Colour coat{0.5f, 0.5f, 0.5f};
    engine::Colour trousers{0.35f, 0.35f, 0.35f};
    engine::Colour helmet{0.3f, 0.3f, 0.3f};
    engine::Colour skin{0.8f, 0.65f, 0.5f};
    engine::Colour boots{0.15f, 0.15f, 0.15f};
    engine::Colour gun{0.15f, 0.15f, 0.15f};
    // The marker over the head; drawn at full brightness.
    engine::Colour marker{1, 1, 1};
};

// How the figures move, shared by both sides.
struct FigureMotion {
    // Ground speed in m/s above which a walker runs.
    float runAbove = 3.0f;
    // Metres covered by one full stride (both legs).
    float stride = 1.4f;
    // How quickly a pose eases into the next: the share of the way left
    // covered per second is about 1 - e^-ease.
    float ease = 14.0f;
    // Seconds the aimed stance stays after the last shot, of a fire clip, of
    // a hit flinch and of the fall.
    float aimHold = 1.2f;
    float fireSeconds = 0.2f;
    float flinchSeconds = 0.35f;
    float fallSeconds = 0.8f;
};

class FigureLooks : public engine::EngineSystem {
public:
    explicit FigureLooks(engine::Engine&) {}
    static FigureLooks& current();

    static constexpr int kSides = 2;
    // Side 1 or 2; any other number reads as the other side (2).
    const FigureLook& side(int team) const;
    void setSide(int team, const FigureLook& look);
    FigureMotion motion;

private:
    FigureLook sides_[kSides];
};

}  // namespace enemyai
