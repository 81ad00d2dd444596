// The two-point line of a bullet tracer: the renderer draws it from the muzzle
// to where the bullet struck. Copies of the tracer template carry one.
#pragma once
#include <array>

#include "engine/math/vec3.h"
#include "engine/objects/component.h"

class TracerLine : public engine::Component {
    FPS_COMPONENT(TracerLine)
public:
    static constexpr int kPointCount = 2;

    static const engine::FieldTable& publishedFields();

    // An index outside 0..1 changes nothing and reads as zero.
    void setPosition(int index, engine::Vec3 point);
    engine::Vec3 position(int index) const;

private:
    std::array<engine::Vec3, kPointCount> points_{};
};
