/*
 * Reaches an object's name through the component or transform that belongs to it; the pointer must
 * not be null, which FieldCodec checks before calling.
 */
#include "engine/objects/referencefields.h"

#include "engine/objects/component.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/transform.h"

namespace engine {

const std::string& detail::objectNameOf(const Component* c) { return c->object().name; }
const std::string& detail::objectNameOf(const SceneObject* o) { return o->name; }
const std::string& detail::objectNameOf(const Transform* t) { return t->object().name; }

}  // namespace engine
