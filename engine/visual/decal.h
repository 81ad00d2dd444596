// A mark lying on a surface: a bullet hole, a splash of blood. A square of
// edge `size` centred on the object, its normal the object's up axis, drawn a
// hair off the surface so the surface does not hide it.
#pragma once
#include "engine/objects/component.h"
#include "engine/ui/colour.h"

namespace engine {

class Decal : public Component {
    FPS_COMPONENT(Decal)
public:
    static const FieldTable& publishedFields();

    float size = 0.2f;
    Colour colour{0.08f, 0.08f, 0.08f, 0.9f};
};

}  // namespace engine
