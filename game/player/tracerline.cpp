/*
 * Stores a tracer's two ends in world space and copies both into the Shape beside it whenever
 * setPosition changes one. The published fields reach the stored points directly, so the drawn
 * line is refreshed only by setPosition.
 */
#include "game/player/tracerline.h"

#include "engine/objects/sceneobject.h"
#include "engine/visual/shape.h"

const engine::FieldTable& TracerLine::publishedFields() {
    using C = TracerLine;
    static const engine::FieldTable table = engine::publish<C>({
        {"start", [](C& c) { return &c.points_[0]; }},
        {"end", [](C& c) { return &c.points_[1]; }},
    });
    return table;
}

void TracerLine::setPosition(int index, engine::Vec3 point) {
    if (index < 0 || index >= kPointCount) return;
    points_[static_cast<size_t>(index)] = point;
    // The drawn line, in the tracer's own space.
    if (auto* line = getComponent<engine::Shape>()) {
        // Both ends are converted on each call, so a new tracer given only index 0 runs to the
        // world origin until index 1 is set.
        line->centre = transform().inverseTransformPoint(points_[0]);
        line->lineEnd = transform().inverseTransformPoint(points_[1]);
    }
}

engine::Vec3 TracerLine::position(int index) const {
    return (index >= 0 && index < kPointCount) ? points_[static_cast<size_t>(index)] : engine::Vec3{};
}
