// Switches a scene part on or off, tolerating a part the scene does not have:
// a missing sign or mark leaves the rest of the screen working.
#pragma once
#include "engine/objects/ref.h"
#include "engine/objects/sceneobject.h"

inline void show(engine::SceneObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

inline void show(const engine::Ref<engine::SceneObject>& obj, bool on) { show(obj.get(), on); }
