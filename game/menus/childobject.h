// The child object at an index of a menu widget (its marks, locks and labels
// sit at fixed child positions), or null when the widget or that child is
// missing, so a layout short of a part leaves the rest of the menu working.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/transform.h"

inline engine::SceneObject* childOf(engine::SceneObject* obj, int index) {
    engine::Transform* t = obj ? obj->transform().child(index) : nullptr;
    return t ? &t->object() : nullptr;
}

inline engine::SceneObject* childOf(engine::Component* c, int index) {
    return c ? childOf(&c->object(), index) : nullptr;
}

inline engine::SceneObject* childOf(const engine::Ref<engine::SceneObject>& obj, int index) {
    return childOf(obj.get(), index);
}
