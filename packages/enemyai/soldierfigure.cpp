#include "packages/enemyai/soldierfigure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/math/quat.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "engine/visual/shape.h"
#include "packages/enemyai/figurelooks.h"

namespace enemyai {

using engine::Colour;
using engine::SceneObject;
using engine::Shape;
using engine::ShapeKind;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

// The parameters the rest of the package sets on the animator.
constexpr const char* kMoving = "moving";
constexpr const char* kFireTrigger = "fire";
constexpr const char* kDead = "dead";
constexpr const char* kCrouching = "crouch";
// And the two the figure sets itself.
constexpr const char* kSpeed = "speed";
constexpr const char* kHitTrigger = "hit";

// Where each joint sits on its parent, in metres of a 2 m figure, and which
// joint that parent is. The legs hang 0.9 m from the hips, so the boots'
// soles meet the ground.
struct JointPlace {
    const char* name;
    Joint parent;
    Vec3 at;
};
constexpr JointPlace kPlaces[kJointCount] = {
    {"Figure", Joint::Count, {0, 0, 0}},
    {"Hips", Joint::Body, {0, 1.0f, 0}},
    {"Torso", Joint::Hips, {0, 0.08f, 0}},
    {"Head", Joint::Torso, {0, 0.6f, 0}},
    {"UpperArmLeft", Joint::Torso, {-0.3f, 0.54f, 0}},
    {"LowerArmLeft", Joint::UpperArmLeft, {0, -0.3f, 0}},
    {"UpperArmRight", Joint::Torso, {0.3f, 0.54f, 0}},
    {"LowerArmRight", Joint::UpperArmRight, {0, -0.3f, 0}},
    {"ThighLeft", Joint::Hips, {-0.11f, -0.02f, 0}},
    {"ShinLeft", Joint::ThighLeft, {0, -0.44f, 0}},
    {"ThighRight", Joint::Hips, {0.11f, -0.02f, 0}},
    {"ShinRight", Joint::ThighRight, {0, -0.44f, 0}},
    {"Gun", Joint::Torso, {0.2f, 0.32f, 0.02f}},
};
constexpr float kMarkerHeight = 2.35f;
constexpr float kLyingLift = 0.16f;

size_t at(Joint j) { return static_cast<size_t>(j); }

Shape& shape(SceneObject& o, ShapeKind kind, Vec3 centre, Vec3 size, Colour colour, const char* material = "") {
    auto* s = o.addComponent<Shape>();
    s->kind = kind;
    s->centre = centre;
    s->size = size;
    s->colour = colour;
    s->material = material;
    return *s;
}

// A limb hanging down from its joint: `length` long, `width` across.
void limb(SceneObject& o, float length, float width, Colour colour, float k) {
    shape(o, ShapeKind::Capsule, Vec3{0, -length * 0.5f, 0} * k, Vec3{width, length, 0} * k, colour, "cloth");
}

void dress(SceneObject* const* j, const FigureLook& look, float k) {
    auto& hips = *j[at(Joint::Hips)];
    shape(hips, ShapeKind::Box, Vec3{0, -0.02f, 0} * k, Vec3{0.38f, 0.2f, 0.24f} * k, look.trousers, "cloth");
    auto& torso = *j[at(Joint::Torso)];
    shape(torso, ShapeKind::Box, Vec3{0, 0.3f, 0} * k, Vec3{0.48f, 0.6f, 0.27f} * k, look.coat, "cloth");
    // A vest a shade darker than the coat over the chest, and a belt: the torso reads as a soldier's.
    const Colour vest{look.coat.r * 0.7f, look.coat.g * 0.7f, look.coat.b * 0.7f};
    shape(torso, ShapeKind::Box, Vec3{0, 0.34f, 0.02f} * k, Vec3{0.5f, 0.36f, 0.29f} * k, vest, "cloth");
    shape(torso, ShapeKind::Box, Vec3{0, 0.03f, 0} * k, Vec3{0.46f, 0.07f, 0.28f} * k, look.boots);
    auto& head = *j[at(Joint::Head)];
    shape(head, ShapeKind::Cylinder, Vec3{0, 0.04f, 0} * k, Vec3{0.12f, 0.1f, 0} * k, look.skin);
    shape(head, ShapeKind::Sphere, Vec3{0, 0.2f, 0.01f} * k, Vec3{0.27f, 0, 0} * k, look.skin);
    // The helmet: a dome over the crown and a brim round it.
    SceneObject* helmet = head.scene().createObject("Helmet", &head.transform());
    helmet->transform().setLocalPosition(Vec3{0, 0.25f, -0.005f} * k);
    helmet->transform().setLocalScale({1, 0.72f, 1});
    shape(*helmet, ShapeKind::Sphere, {}, Vec3{0.33f, 0, 0} * k, look.helmet, "painted metal");
    shape(head, ShapeKind::Cylinder, Vec3{0, 0.22f, 0} * k, Vec3{0.35f, 0.03f, 0} * k, look.helmet, "painted metal");
    for (Joint arm : {Joint::UpperArmLeft, Joint::UpperArmRight}) limb(*j[at(arm)], 0.32f, 0.13f, look.coat, k);
    for (Joint arm : {Joint::LowerArmLeft, Joint::LowerArmRight}) {
        limb(*j[at(arm)], 0.28f, 0.11f, look.coat, k);
        shape(*j[at(arm)], ShapeKind::Sphere, Vec3{0, -0.3f, 0} * k, Vec3{0.1f, 0, 0} * k, look.skin);
    }
    for (Joint leg : {Joint::ThighLeft, Joint::ThighRight}) limb(*j[at(leg)], 0.44f, 0.17f, look.trousers, k);
    for (Joint leg : {Joint::ShinLeft, Joint::ShinRight}) {
        limb(*j[at(leg)], 0.4f, 0.14f, look.trousers, k);
        shape(*j[at(leg)], ShapeKind::Box, Vec3{0, -0.41f, 0.04f} * k, Vec3{0.14f, 0.1f, 0.27f} * k, look.boots);
    }
    // The rifle in the hands, along the gun joint's forward.
    auto& gun = *j[at(Joint::Gun)];
    shape(gun, ShapeKind::Box, Vec3{0, 0, 0.05f} * k, Vec3{0.07f, 0.1f, 0.5f} * k, look.gun);
    shape(gun, ShapeKind::Box, Vec3{0, 0.01f, 0.42f} * k, Vec3{0.03f, 0.03f, 0.36f} * k, look.gun);
    shape(gun, ShapeKind::Box, Vec3{0, -0.01f, -0.28f} * k, Vec3{0.06f, 0.12f, 0.2f} * k, look.boots);
    shape(gun, ShapeKind::Box, Vec3{0, -0.1f, 0.08f} * k, Vec3{0.05f, 0.14f, 0.07f} * k, look.boots);
}

// The side's marker over the head: a ball for the player's side, a diamond for the other.
void addMarker(SceneObject& marker, int team, const FigureLook& look, float k) {
    if (team == 1) {
        shape(marker, ShapeKind::Sphere, {}, Vec3{0.24f, 0, 0} * k, look.marker).glow = true;
        return;
    }
    // A cube stood on one corner reads as a diamond from every side.
    marker.transform().setLocalRotation(engine::Quat::euler(0, 0, 45) * engine::Quat::euler(35.26f, 0, 0));
    shape(marker, ShapeKind::Box, {}, Vec3{0.17f, 0.17f, 0.17f} * k, look.marker).glow = true;
}

void addClips(engine::Animator& a, const FigureMotion& m) {
    a.addState({SoldierFigure::kIdle});
    a.addState({SoldierFigure::kWalk});
    a.addState({SoldierFigure::kRun});
    a.addState({SoldierFigure::kCrouch});
    a.addState({SoldierFigure::kAim, m.aimHold, SoldierFigure::kIdle});
    a.addState({SoldierFigure::kFire, m.fireSeconds, SoldierFigure::kAim});
    a.addState({SoldierFigure::kFlinch, m.flinchSeconds, SoldierFigure::kIdle});
    a.addState({SoldierFigure::kDeath});
    a.defaultState = SoldierFigure::kIdle;
    using T = engine::AnimatorTransition;
    // The fall ends every other clip; nothing leaves it.
    a.addTransition(T::onBool("", SoldierFigure::kDeath, kDead, true));
    for (const char* from : {SoldierFigure::kIdle, SoldierFigure::kWalk, SoldierFigure::kRun, SoldierFigure::kCrouch,
                             SoldierFigure::kAim, SoldierFigure::kFire, SoldierFigure::kFlinch})
        a.addTransition(T::onTrigger(from, SoldierFigure::kFlinch, kHitTrigger));
    for (const char* from : {SoldierFigure::kIdle, SoldierFigure::kWalk, SoldierFigure::kRun, SoldierFigure::kCrouch,
                             SoldierFigure::kAim, SoldierFigure::kFire})
        a.addTransition(T::onTrigger(from, SoldierFigure::kFire, kFireTrigger));
    a.addTransition(T::onBool(SoldierFigure::kIdle, SoldierFigure::kCrouch, kCrouching, true));
    a.addTransition(T::onBool(SoldierFigure::kCrouch, SoldierFigure::kIdle, kCrouching, false));
    a.addTransition(T::onBool(SoldierFigure::kIdle, SoldierFigure::kWalk, kMoving, true));
    a.addTransition(T::onBool(SoldierFigure::kAim, SoldierFigure::kWalk, kMoving, true));
    a.addTransition(T::onFloat(SoldierFigure::kWalk, SoldierFigure::kRun, kSpeed, m.runAbove, true));
    a.addTransition(T::onFloat(SoldierFigure::kRun, SoldierFigure::kWalk, kSpeed, m.runAbove, false));
    a.addTransition(T::onBool(SoldierFigure::kWalk, SoldierFigure::kIdle, kMoving, false));
    a.addTransition(T::onBool(SoldierFigure::kRun, SoldierFigure::kIdle, kMoving, false));
}

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The arms holding the gun low across the body.
void carry(FigurePose& p) {
    p.turn[at(Joint::UpperArmRight)] = {-30, 0, 8};
    p.turn[at(Joint::LowerArmRight)] = {-55, 0, 0};
    p.turn[at(Joint::UpperArmLeft)] = {-50, 0, -20};
    p.turn[at(Joint::LowerArmLeft)] = {-50, 0, 25};
    p.turn[at(Joint::Gun)] = {25, -10, 0};
}

// The gun at the shoulder, both hands on it, looking down its sights.
void shoulder(FigurePose& p) {
    p.turn[at(Joint::UpperArmRight)] = {-75, 0, 15};
    p.turn[at(Joint::LowerArmRight)] = {-20, 0, 0};
    p.turn[at(Joint::UpperArmLeft)] = {-85, 0, -30};
    p.turn[at(Joint::LowerArmLeft)] = {-15, 0, 40};
    p.turn[at(Joint::Gun)] = {0, 0, 0};
    p.turn[at(Joint::Head)] = {6, 0, 0};
}

// Legs in stride: each thigh swings `swing` degrees either way, the knee
// bends up to `knee` as the leg comes through.
void stride(FigurePose& p, float phase, float swing, float knee) {
    for (int side = 0; side < 2; ++side) {
        float s = phase + static_cast<float>(side) * kPi;
        Joint thigh = side == 0 ? Joint::ThighLeft : Joint::ThighRight;
        Joint shin = side == 0 ? Joint::ShinLeft : Joint::ShinRight;
        p.turn[at(thigh)] = {-swing * std::sin(s), 0, 0};
        p.turn[at(shin)] = {knee * std::max(0.0f, std::cos(s)), 0, 0};
    }
}

}  // namespace

const engine::FieldTable& SoldierFigure::publishedFields() {
    using C = SoldierFigure;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, team),
        FPS_FIELD(C, size),
    });
    return table;
}

SoldierFigure& SoldierFigure::build(SceneObject& root, int side, float scale) {
    const FigureLooks& looks = FigureLooks::current();
    const FigureLook& look = looks.side(side);
    engine::Scene& scene = root.scene();
    SceneObject* j[kJointCount] = {};
    for (size_t i = 0; i < kJointCount; ++i) {
        const JointPlace& place = kPlaces[i];
        engine::Transform* parent =
            place.parent == Joint::Count ? &root.transform() : &j[at(place.parent)]->transform();
        j[i] = scene.createObject(place.name, parent);
        j[i]->transform().setLocalPosition(place.at * scale);
    }
    dress(j, look, scale);
    // A soft shadow under the feet sets the figure on the ground. It is the
    // root's own shape, so the root is drawn as what it carries and not as a
    // stand-in body.
    shape(root, ShapeKind::Box, Vec3{0, 0.005f, 0} * scale, Vec3{0.8f, 0.006f, 0.8f} * scale, Colour{0, 0, 0, 0.25f});
    SceneObject* marker = scene.createObject("Marker", &root.transform());
    marker->transform().setLocalPosition({0, kMarkerHeight * scale, 0});
    addMarker(*marker, side, look, scale);

    engine::Animator* animator = root.getComponent<engine::Animator>();
    if (!animator) animator = root.addComponent<engine::Animator>();
    addClips(*animator, looks.motion);
    // An animator already enabled has passed the moment it enters its default clip.
    if (animator->currentState().empty() && animator->isActiveAndEnabled()) animator->play(kIdle);

    auto* figure = root.addComponent<SoldierFigure>();
    figure->team = side;
    figure->size = scale;
    return *figure;
}

FigurePose SoldierFigure::pose(const std::string& clip, float seconds, float phase, const FigureMotion& motion) {
    FigurePose p;
    carry(p);
    const float breath = std::sin(seconds * 2.2f);
    if (clip == kIdle) {
        p.turn[at(Joint::Torso)] = {3 + breath, 0, 0};
        p.turn[at(Joint::Head)] = {-2 * breath, 8 * std::sin(seconds * 0.7f), 0};
    } else if (clip == kWalk) {
        stride(p, phase, 28, 35);
        p.turn[at(Joint::Torso)] = {6, 4 * std::sin(phase), 0};
    } else if (clip == kRun) {
        stride(p, phase, 45, 75);
        p.turn[at(Joint::Torso)] = {16, 6 * std::sin(phase), 0};
        p.turn[at(Joint::UpperArmLeft)].x -= 10 * std::sin(phase);
        p.turn[at(Joint::UpperArmRight)].x += 10 * std::sin(phase);
    } else if (clip == kCrouch) {
        // Thighs near level and shins back under them: the hips come down
        // by what the bent legs no longer reach.
        for (Joint thigh : {Joint::ThighLeft, Joint::ThighRight}) p.turn[at(thigh)] = {-70, 0, 0};
        for (Joint shin : {Joint::ShinLeft, Joint::ShinRight}) p.turn[at(shin)] = {110, 0, 0};
        p.hipsDrop = 0.42f;
        p.turn[at(Joint::Torso)] = {18, 0, 0};
        shoulder(p);
        p.turn[at(Joint::Head)] = {-12, 0, 0};
    } else if (clip == kAim || clip == kFire) {
        shoulder(p);
        p.turn[at(Joint::Torso)] = {4, 0, 0};
        if (clip == kFire) {
            // The kick: the shot throws the muzzle up and the shoulders back, then they settle.
            // Settles within the first three quarters of the fire clip.
            float kick = 1.0f - smooth(seconds / std::max(motion.fireSeconds * 0.75f, 0.01f));
            p.turn[at(Joint::Torso)].x -= 5 * kick;
            p.turn[at(Joint::Gun)].x -= 10 * kick;
        }
    } else if (clip == kFlinch) {
        float jolt = std::sin(kPi * std::clamp(seconds / std::max(motion.flinchSeconds, 0.01f), 0.0f, 1.0f));
        p.turn[at(Joint::Torso)] = {-16 * jolt, 10 * jolt, 0};
        p.turn[at(Joint::Head)] = {-22 * jolt, 0, 8 * jolt};
        p.turn[at(Joint::UpperArmLeft)].z -= 25 * jolt;
    } else if (clip == kDeath) {
        // Knees give first, then the body goes over backwards, faster as it falls.
        float t = motion.fallSeconds > 0 ? std::clamp(seconds / motion.fallSeconds, 0.0f, 1.0f) : 1.0f;
        float buckle = smooth(t * 2.5f);
        for (Joint thigh : {Joint::ThighLeft, Joint::ThighRight}) p.turn[at(thigh)] = {-25 * buckle, 0, 0};
        for (Joint shin : {Joint::ShinLeft, Joint::ShinRight}) p.turn[at(shin)] = {40 * buckle, 0, 0};
        p.turn[at(Joint::UpperArmLeft)] = {-20, 0, -60 * t};
        p.turn[at(Joint::UpperArmRight)] = {-20, 0, 60 * t};
        p.turn[at(Joint::LowerArmLeft)] = {-20, 0, 0};
        p.turn[at(Joint::LowerArmRight)] = {-20, 0, 0};
        p.turn[at(Joint::Head)] = {-20 * t, 20 * t, 0};
        // The gun drops along the body.
        p.turn[at(Joint::Gun)] = {25 + 65 * t, 0, 0};
        p.fallen = t * t;
    }
    return p;
}

engine::Transform* SoldierFigure::joint(Joint j) const { return joints_[at(j)].get(); }

void SoldierFigure::awake() {
    for (size_t i = 0; i < kJointCount; ++i) {
        // Joints nest, parents first: each is looked up under its parent.
        const Joint parent = kPlaces[i].parent;
        engine::Transform* under = parent == Joint::Count ? &transform() : joints_[at(parent)].get();
        engine::Transform* t = under ? under->find(kPlaces[i].name) : nullptr;
        joints_[i] = t;
        if (t) rest_[i] = t->localPosition();
    }
    animator_ = getComponent<engine::Animator>();
    if (engine::Transform* m = transform().find("Marker")) marker_ = &m->object();
    lastPosition_ = transform().position();
}

void SoldierFigure::hitTaken(const HitRecord& hit) {
    if (hit.kill) return;
    if (engine::Animator* a = animator_.get()) a->setTrigger(kHitTrigger);
}

void SoldierFigure::lateUpdate() {
    engine::Animator* a = animator_.get();
    if (!a) return;
    const FigureMotion& motion = FigureLooks::current().motion;
    const float dt = engine::Time::deltaTime();
    Vec3 moved = transform().position() - lastPosition_;
    lastPosition_ = transform().position();
    moved.y = 0;
    const float speed = dt > 0 ? moved.magnitude() / dt : 0.0f;
    a->setFloat(kSpeed, speed);
    stridePhase_ = std::fmod(stridePhase_ + moved.magnitude() / std::max(motion.stride, 0.1f) * 2 * kPi, 2 * kPi);

    const std::string& clip = a->currentState();
    FigurePose target = pose(clip, a->stateTime(), stridePhase_, motion);
    // Walking while aiming or firing: the legs keep their stride under the arms.
    if ((clip == kAim || clip == kFire || clip == kFlinch) && a->getBool(kMoving))
        stride(target, stridePhase_, speed > motion.runAbove ? 45.0f : 28.0f, speed > motion.runAbove ? 75.0f : 35.0f);
    if (!placed_ || clip == kDeath) {
        shown_ = target;
        placed_ = true;
    } else {
        const float share = 1.0f - std::exp(-motion.ease * dt);
        for (size_t i = 0; i < kJointCount; ++i) shown_.turn[i] += (target.turn[i] - shown_.turn[i]) * share;
        shown_.hipsDrop += (target.hipsDrop - shown_.hipsDrop) * share;
        shown_.fallen = target.fallen;
    }
    place(shown_);
    if (SceneObject* m = marker_.get()) m->setActive(clip != kDeath);
}

void SoldierFigure::place(const FigurePose& p) {
    for (size_t i = 0; i < kJointCount; ++i) {
        engine::Transform* t = joints_[i].get();
        if (!t) continue;
        t->setLocalRotation(engine::Quat::euler(p.turn[i]));
    }
    if (engine::Transform* hips = joints_[at(Joint::Hips)].get())
        hips->setLocalPosition(rest_[at(Joint::Hips)] - Vec3{0, p.hipsDrop * size, 0});
    if (engine::Transform* body = joints_[at(Joint::Body)].get()) {
        // Over backwards about the heels, coming to rest a body's thickness above the ground.
        body->setLocalRotation(engine::Quat::euler(-90 * p.fallen, 0, 0));
        body->setLocalPosition(Vec3{0, kLyingLift * p.fallen, 0} * size);
    }
}

}  // namespace enemyai
