/*
 * Reads the scaled and unscaled frame times straight from an engine's time record; the forms
 * without a component answer 0 when no engine runs.
 */
#include "engine/animation/frameclock.h"

#include "engine/loop/engine.h"
#include "engine/objects/component.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"

namespace engine {

double FrameClock::gameTime() {
    Engine* e = Engine::running();
    return e ? e->time().time : 0.0;
}

double FrameClock::unscaledTime() {
    Engine* e = Engine::running();
    return e ? e->time().unscaledTime : 0.0;
}

// Walks component, object, scene, engine with no null test, unlike the forms above.
double FrameClock::gameTime(const Component& c) { return c.object().scene().engine().time().time; }

double FrameClock::unscaledTime(const Component& c) { return c.object().scene().engine().time().unscaledTime; }

}  // namespace engine
