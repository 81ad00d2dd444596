/*
 * Watches an entry through a weak pointer, so a handle that outlives its animation reads as
 * inactive and kill() does nothing.
 */
#include "engine/tween/tweenhandle.h"

#include "engine/tween/tweensystem.h"

namespace engine {

bool TweenHandle::active() const {
    auto e = entry_.lock();
    if (!e || e->done) return false;
    return e->kind == TweenKind::FieldOfView ? !e->camera.empty() : !e->transform.empty();
}

void TweenHandle::kill() {
    if (auto e = entry_.lock()) e->done = true;
}

}  // namespace engine
