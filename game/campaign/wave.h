// One entry of the wave spawner's list, filled in by the scene author:
// `count` copies of `enemy`, created `rate` per second.
#pragma once
#include <string>

#include "engine/objects/template.h"
#include "engine/reflection/fields.h"

struct wave {
    std::string name;  // written to the log when the wave starts
    engine::Template enemy;
    int count = 0;
    // Must be above 0: the pause after each creation is 1 / rate seconds.
    float rate = 0.0f;
};

// A wave is published by its name.
template <>
struct engine::FieldCodec<wave> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string format(const wave& w) { return w.name; }
};
