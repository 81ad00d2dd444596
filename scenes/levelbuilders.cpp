#include "scenes/levelbuilders.h"

#include "engine/physics/boxcollider.h"
#include "engine/ui/recttransform.h"

using namespace engine;

namespace levelbuilders {

SceneObject* block(Scene& scene, const char* name, Vec3 min, Vec3 max, Transform* parent) {
    SceneObject* o = scene.createObject(name, parent);
    o->transform().setPosition((min + max) * 0.5f);
    o->addComponent<BoxCollider>()->setSize(max - min);
    return o;
}

SceneObject* uiObject(Scene& scene, const std::string& name, Transform* parent, Vec2 size) {
    SceneObject* o = scene.createObject(name, parent);
    o->addComponent<RectTransform>()->sizeDelta = size;
    return o;
}

}  // namespace levelbuilders
