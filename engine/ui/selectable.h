// Base of the widgets a finger can use. Input reaches them only while they are
// interactable and their object is active.
#pragma once
#include "engine/objects/component.h"

namespace engine {

class Selectable : public Component {
public:
    static const FieldTable& publishedFields();

    bool interactable = true;
    // Interactable, enabled and on an active object: a press would reach it.
    bool usable() const { return interactable && isActiveAndEnabled(); }

    // The looks the pointer router keeps and the renderer draws: the mouse is over it, a
    // finger holds it down.
    bool hovered = false;
    bool pressed = false;
};

}  // namespace engine
