/*
 * Turns its object by a fixed step each update; at the default speed a full turn takes 180 frames.
 */
#include "game/campaign/rotatetransform.h"

#include "engine/objects/transform.h"

using namespace engine;

const engine::FieldTable& RotateTransform::publishedFields() {
    using C = RotateTransform;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, speed),
    });
    return table;
}

void RotateTransform::update() { transform().rotate({0.0f, 0.0f, speed}, Space::Self); }
