// Lays the children of a feed panel out as a column from its top, in child
// order (the newest entry is made the first child), every frame.
#pragma once
#include "engine/objects/component.h"

namespace killfeed {

class StackedEntries : public engine::Component {
    FPS_COMPONENT(StackedEntries)
public:
    static const engine::FieldTable& publishedFields();

    void lateUpdate() override;

    float spacing = 44.0f;
};

}  // namespace killfeed
