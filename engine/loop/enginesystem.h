// A piece of the engine that needs its own moments in the frame (physics,
// navigation, audio, value animation). Systems are made on first use by
// Engine::system<S>() and called in the order they were made.
#pragma once

namespace engine {

class Engine;
class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Once per fixed step, after every fixedUpdate hook.
    virtual void fixedStep(float /*dt*/) {}
    // Once per frame after updates, sequences and invokes, before lateUpdate.
    virtual void frameUpdate() {}
    // After lateUpdate, with the end-of-frame waits.
    virtual void endOfFrame() {}
    // The old scene is about to be freed (its objects are already destroyed).
    virtual void sceneUnloading(Scene& /*old*/) {}
    // The new scene is built and its components are awake.
    virtual void sceneLoaded(Scene& /*scene*/) {}
};

}  // namespace engine
