/*
 * Runs one listener under the guard of the engine whose scene holds the owner; without an owner,
 * exceptions reach the caller.
 */
#include "engine/core/listenerlist.h"

#include "engine/loop/engine.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"

namespace engine {

void detail::callGuarded(Component* owner, const std::function<void()>& fn) {
    if (!owner) {
        fn();
        return;
    }
    owner->object().scene().engine().guard(owner, Engine::kMessage, fn);
}

}  // namespace engine
