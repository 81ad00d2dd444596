/*
 * Registers forwarding operations that pass a named message and its argument on to the target
 * object.
 */
#include "engine/messages/messagerelay.h"

#include "engine/log/log.h"
#include "engine/messages/messages.h"
#include "engine/objects/sceneobject.h"

namespace engine {

const FieldTable& MessageRelay::publishedFields() {
    using C = MessageRelay;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, target),
    });
    return table;
}

void MessageRelay::relay(const std::string& op) {
    // Relaying a name twice keeps the first operation. The target is looked up per message, so it
    // may be assigned later.
    if (operations().has(op)) return;
    operation(op, [this, op](const Value& arg) {
        if (SceneObject* o = target.get()) sendMessage(*o, op, arg);
        else Log::error("Message \"" + op + "\" has no receiver: the relay on '" + name() + "' has no target");
    });
}

}  // namespace engine
