#include "game/player/tracerline.h"

TracerLine::TracerLine() {
    field("start", points_[0]);
    field("end", points_[1]);
}

void TracerLine::setPosition(int index, engine::Vec3 point) {
    if (index >= 0 && index < kPointCount) points_[static_cast<size_t>(index)] = point;
}

engine::Vec3 TracerLine::position(int index) const {
    return (index >= 0 && index < kPointCount) ? points_[static_cast<size_t>(index)] : engine::Vec3{};
}
