/*
 * Turns the object by `speed` on each update(): 2 degrees at 60 frames a second make 120 degrees a
 * second.
 */
#include "game/campaign/rotatetransform.h"

#include "engine/objects/transform.h"

using namespace engine;

RotateTransform::RotateTransform() { field("speed", speed); }

void RotateTransform::update() { transform().rotate({0.0f, 0.0f, speed}, Space::Self); }
