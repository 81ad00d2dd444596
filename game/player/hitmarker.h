// The hit marker: four short diagonal ticks round the crosshair that flash
// when one of the player's shots lands on an enemy and fade at once. A kill
// shows them wider apart, bigger and red for longer, a kill through the
// head wider and bigger still. The layout does not turn pictures, so each
// tick is a short stair of upright squares. It hears the player's hits and
// kills as game events; a weaker flash does not cut a stronger one short.
#pragma once
#include <array>
#include <cstddef>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/ui/colour.h"

namespace engine {
class Image;
}

class HitMarker : public engine::Component {
    FPS_COMPONENT(HitMarker)
public:
    static const engine::FieldTable& publishedFields();

    enum class Strength { None, Hit, Kill, HeadShot };

    // How each strength looks: the ticks' distance from the middle, the size
    // of their squares (canvas units), their colour and the seconds they fade over.
    struct Look {
        float spread = 0;
        float dotSize = 0;
        engine::Colour colour;
        float seconds = 0;
    };
    Look hit{22, 6, {1, 1, 1, 0.95f}, 0.25f};
    Look kill{30, 8, {1, 0.15f, 0.1f, 1}, 0.6f};
    Look headShot{38, 10, {1, 0.1f, 0.05f, 1}, 0.9f};
    static constexpr size_t kDotsPerTick = 3;

    // Shows the marker at `strength` unless a stronger one is still showing.
    void flash(Strength strength);
    // What shows now: None once the last flash has faded.
    Strength showing() const;
    // The marker's look at `strength`.
    const Look& look(Strength strength) const;

    void awake() override;

private:
    void layOut(const Look& l);

    static constexpr size_t kDots = 4 * kDotsPerTick;
    std::array<engine::Ref<engine::Image>, kDots> dots_;
    Strength shown_ = Strength::None;
    double shownUntil_ = 0;
};
