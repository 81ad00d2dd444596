#include "engine/core/listenerlist.h"

#include "engine/loop/engine.h"

namespace engine {

void detail::callGuarded(Component* owner, const std::function<void()>& fn) {
    Engine* e = Engine::running();
    if (!e || !owner) {
        fn();
        return;
    }
    e->guard(owner, Engine::kMessage, fn);
}

}  // namespace engine
