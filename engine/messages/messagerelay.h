// Answers the operations it is told to relay by sending the same message, with
// the same argument, to `target`. A binding that can only reach its own object
// (an animation event on a panel) calls a component elsewhere through it.
#pragma once
#include <string>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {

class MessageRelay : public Component {
    FPS_COMPONENT(MessageRelay)
public:
    static const FieldTable& publishedFields();

    Ref<SceneObject> target{"MessageRelay.target"};
    // Publishes `op` on this component; a message of that name goes on to `target`.
    void relay(const std::string& op);
};

}  // namespace engine
