/*
 * Keeps a scene object's components, its active state and its life token in step. A change of
 * activity first refreshes the cached flags down the subtree and only then tells the engine,
 * component by component. Destruction is handed to the engine, and the shared tokens are what make
 * every Ref read empty.
 */
#include "engine/objects/sceneobject.h"

#include "engine/loop/engine.h"
#include "engine/objects/scene.h"

namespace engine {

const LifePtr& detail::lifeOf(const SceneObject* o) { return o->life(); }
const LifePtr& detail::lifeOf(const Transform* t) { return t->object().life(); }

SceneObject::SceneObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(&scene), transform_(*this), life_(std::make_shared<LifeToken>()) {}

SceneObject::~SceneObject() {
    // Tokens can outlive the object, so they are marked dead before the components are freed.
    life_->alive = false;
    for (auto& c : components_) c->life()->alive = false;
}

void SceneObject::refreshActivity() {
    const Transform* p = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (!p || p->object().activeInHierarchy());
    for (Transform* ch : transform_.children()) ch->object().refreshActivity();
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    raw->nameReferences();
    components_.push_back(std::move(c));
    // A component added to a destroyed object is still owned here, but starts dead and is never
    // announced to the engine.
    if (isDestroyed()) {
        raw->life_->alive = false;
        return;
    }
    scene_->engine().componentAttached(raw);
}

void SceneObject::propagateActivity(bool nowActive) {
    Engine* e = &scene_->engine();
    // Snapshot: a hook may add components or children.
    std::vector<Component*> comps;
    for (const auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        // An earlier hook in this loop may have destroyed this one.
        if (!c->alive()) continue;
        if (nowActive) e->activate(c);
        else e->deactivate(c);
    }
    // Children switched off themselves are passed over below, since their effective state was
    // inactive before and stays so.
    std::vector<Transform*> kids = transform_.children();
    for (Transform* ch : kids)
        if (ch->object().activeSelf_ && !ch->object().isDestroyed()) ch->object().propagateActivity(nowActive);
}

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on || isDestroyed()) return;
    bool before = activeInHierarchy();
    activeSelf_ = on;
    refreshActivity();
    bool after = activeInHierarchy();
    // Under an inactive parent only the object's own flag changes: before and after are both
    // false, so no component is told.
    if (before != after) propagateActivity(after);
}

void SceneObject::hierarchyActivityChanged(bool wasActive) {
    refreshActivity();
    bool now = activeInHierarchy();
    if (now != wasActive) propagateActivity(now);
}

void SceneObject::keepAcrossScenes() {
    SceneObject& root = transform_.root()->object();
    root.kept_ = true;
}

void destroy(SceneObject* obj, float delay) {
    if (!obj) return;
    Engine& e = obj->scene().engine();
    // A zero or negative delay destroys at once.
    if (delay > 0) e.destroyLater(obj, delay);
    else e.markDestroyed(obj);
}

void destroy(Component* c) {
    if (c) c->object().scene().engine().markDestroyed(c);
}

}  // namespace engine
