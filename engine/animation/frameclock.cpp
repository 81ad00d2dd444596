#include "engine/animation/frameclock.h"

#include "engine/loop/engine.h"

namespace engine {

double FrameClock::gameTime() {
    Engine* e = Engine::running();
    return e ? e->time().time : 0.0;
}

double FrameClock::unscaledTime() {
    Engine* e = Engine::running();
    return e ? e->time().unscaledTime : 0.0;
}

}  // namespace engine
