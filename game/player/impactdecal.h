// The mark a bullet or a blow leaves on a surface: a square quad lying on the
// surface, its normal the object's up axis. Copies of the impact templates
// carry one so the renderer can draw the mark.
#pragma once
#include "engine/math/vec3.h"
#include "engine/objects/component.h"

class ImpactDecal : public engine::Component {
    FPS_COMPONENT(ImpactDecal)
public:
    static const engine::FieldTable& publishedFields();

    // Edge length of the quad, in units.
    float size = 0.2f;
    // Which surface made it ("concrete", "blood", ...), for the renderer's material.
    std::string surface;

    engine::Vec3 normal() const;
};
