// Small builders for physics and navigation tests: objects with one shape each.
#pragma once
#include <memory>
#include <string>

#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/boxcollider.h"
#include "engine/physics/capsulecollider.h"
#include "engine/physics/charactermover.h"
#include "engine/physics/meshcollider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spherecollider.h"

namespace physics_test {

using namespace engine;

inline SceneObject* place(const std::string& name, Vec3 position, int layer) {
    SceneObject* o = createObject(name);
    o->layer = layer;
    o->transform().setPosition(position);
    return o;
}

inline BoxCollider* box(const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
    auto* c = place(name, position, layer)->addComponent<BoxCollider>();
    c->setSize(size);
    return c;
}

inline SphereCollider* sphere(const std::string& name, Vec3 position, float radius, int layer = 0) {
    auto* c = place(name, position, layer)->addComponent<SphereCollider>();
    c->setRadius(radius);
    return c;
}

inline CapsuleCollider* capsule(const std::string& name, Vec3 position, float radius, float height, int layer = 0) {
    auto* c = place(name, position, layer)->addComponent<CapsuleCollider>();
    c->setRadius(radius);
    c->setHeight(height);
    return c;
}

// A square of side 2 * half in the plane z = 0 of its object, facing -Z.
inline MeshCollider* wallQuad(const std::string& name, Vec3 position, float half, int layer = 0) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    auto* c = place(name, position, layer)->addComponent<MeshCollider>();
    c->setMesh(mesh);
    return c;
}

// A flat floor of side 2 * half at height y, facing up.
inline MeshCollider* floorQuad(const std::string& name, Vec3 position, float half, int layer = 0) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    auto* c = place(name, position, layer)->addComponent<MeshCollider>();
    c->setMesh(mesh);
    return c;
}

inline Rigidbody* body(const std::string& name, Vec3 position, float radius, float mass = 1.0f) {
    SceneObject* o = place(name, position, 0);
    o->addComponent<SphereCollider>()->setRadius(radius);
    auto* rb = o->addComponent<Rigidbody>();
    rb->setMass(mass);
    return rb;
}

// A standing walker of height 2 and radius 0.5 whose object sits at its feet.
inline CharacterMover* walker(Vec3 feet) {
    SceneObject* o = place("walker", feet, 0);
    auto* m = o->addComponent<CharacterMover>();
    m->setCenter({0, 1, 0});
    return m;
}

}  // namespace physics_test
