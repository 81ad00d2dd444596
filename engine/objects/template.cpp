/*
 * Creates objects in the running engine's scene, bare or from a template; with no engine running
 * the result is null.
 */
#include "engine/objects/template.h"

#include "engine/loop/engine.h"

namespace engine {

SceneObject* createObject(const std::string& name, Transform* parent) {
    Engine* e = Engine::running();
    return e ? e->scene().createObject(name, parent) : nullptr;
}

SceneObject* instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent) {
    if (!t) throw MissingReference("template");
    Engine* e = Engine::running();
    if (!e) return nullptr;
    e->beginBuild();
    SceneObject* root = e->scene().createObject(t.name(), parent);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    try {
        t.build(*root);
    } catch (...) {
        // A failed build must be closed too, or the engine would stay inside it and later
        // components would not wake.
        e->endBuild();
        throw;
    }
    e->endBuild();
    return root;
}

}  // namespace engine
