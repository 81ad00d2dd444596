#include "render/worldreader.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/blur.h"
#include "engine/camera/camera.h"
#include "engine/camera/focusblur.h"
#include "engine/camera/particleemitter.h"
#include "engine/camera/screenshake.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/physics/capsulecollider.h"
#include "engine/physics/charactermover.h"
#include "engine/physics/spherecollider.h"
#include "engine/visual/decal.h"
#include "engine/visual/environment.h"
#include "engine/visual/light.h"
#include "engine/visual/shape.h"

namespace render {

using engine::Colour;
using engine::Quat;
using engine::SceneObject;
using engine::Shape;
using engine::ShapeKind;
using engine::Vec3;

namespace {

// How long the effects stay on screen after they go off, in game seconds.
constexpr double kFlashSeconds = 0.06;
constexpr double kBurstSeconds = 0.45;
// Caps a burst; an emitter that is playing without a recent burst shows half of this, 6.
constexpr int kMostBurstParticles = 12;
// A soldier of height 2 m; the parts below are in those units.
constexpr float kSoldierHeight = 2.0f;
// The torso is 0.32 deep, so lifting a lying soldier by 0.17 leaves its back 0.01 above the
// frame's origin.
constexpr float kLyingHeight = 0.17f;
// Used whole for Blur and halved, 0.225, for FocusBlur.
constexpr float kBlurDarkening = 0.45f;
constexpr float kHeldNearClip = 0.02f;
// Decals sit a hair off the surface so the surface does not hide them.
constexpr float kDecalLift = 0.01f;
// A muzzle flash lights what is within this many metres of it.
constexpr float kFlashLightRange = 5.0f;
constexpr float kFlashLightStrength = 2.0f;

// The fixed colours the reader draws with, looked up by name once.
struct Palette {
    Colour skin, gun, fire;
};

const Palette& palette() {
    // Each name must be one materialColour knows, since the result is dereferenced without a test.
    static const Palette p{*materialColour("skin"), *materialColour("gun"), *materialColour("fire")};
    return p;
}

// Appends instances to lists it refers to but does not own, so those lists must outlive it.
struct Emitter {
    InstanceLists& out;

    void add(Mesh mesh, const Mat4& model, Colour colour, float glow = 0, Surface surface = Surface::Plain) {
        // The Mesh value is the index of the list, so InstanceLists needs a slot for each mesh.
        out[static_cast<size_t>(mesh)].push_back({model, colour, glow, surface});
    }
    // A box, sphere or cylinder of `size` centred at `centre`, in the frame `frame`.
    void part(Mesh mesh, const Mat4& frame, Vec3 centre, Vec3 size, Colour colour, float glow = 0,
              Surface surface = Surface::Plain) {
        // Applied from right to left: the unit mesh is scaled, moved, then placed by the frame, so
        // the frame's scale acts on both size and centre. In a frame scaled by 3, a size of 2 at
        // centre 1 comes out 6 wide and 3 from the origin.
        add(mesh, frame * Mat4::translation(centre) * Mat4::scaling(size), colour, glow, surface);
    }
    void capsule(const Mat4& frame, Vec3 centre, float diameter, float height, Colour colour, float glow = 0,
                 Surface surface = Surface::Plain) {
        // The height includes both round ends. Diameter 1 and height 3 give a cylinder of 2 with
        // balls at +1 and -1, so the tips lie at 1.5. A height below the diameter leaves a body of
        // 0 and the two balls in one place.
        float body = std::max(height - diameter, 0.0f);
        Vec3 ball{diameter, diameter, diameter};
        part(Mesh::Cylinder, frame, centre, {diameter, body, diameter}, colour, glow, surface);
        part(Mesh::Sphere, frame, centre + Vec3{0, body * 0.5f, 0}, ball, colour, glow, surface);
        part(Mesh::Sphere, frame, centre - Vec3{0, body * 0.5f, 0}, ball, colour, glow, surface);
    }
    void line(Vec3 a, Vec3 b, float width, Colour colour, float glow) {
        Vec3 d = b - a;
        float len = d.magnitude();
        // Points this close give no usable direction, and dividing by the length would blow the
        // error up or divide by zero.
        if (len < 1e-4f) return;
        // The box's z axis is turned along the segment. A look rotation needs an up vector that is
        // not parallel to its direction, so a nearly vertical line uses forward instead.
        Quat q = Quat::lookRotation(d / len, std::fabs(d.y) > 0.99f * len ? Vec3::forward() : Vec3::up());
        add(Mesh::Box, Mat4::trs((a + b) * 0.5f, q, {width, width, len}), colour, glow);
    }
};

Mat4 objectFrame(const SceneObject& o) {
    const auto& t = o.transform();
    return Mat4::trs(t.position(), t.rotation(), t.lossyScale());
}

Colour shapeColour(const Shape& s) {
    // A material name that is known wins over the shape's own colour.
    if (auto m = materialColour(s.material)) return *m;
    return s.colour;
}

// Feet at the frame's origin, facing its forward; a dead one lies on its
// back and has lost its marker.
void soldier(Emitter& e, const Mat4& standing, int team, bool dead = false) {
    // The lift and the turn are applied inside the standing frame, so they scale and face with the
    // soldier.
    const Mat4 frame =
        dead ? standing * Mat4::translation({0, kLyingHeight, 0}) * Mat4::rotation(Quat::euler(-90, 0, 0)) : standing;
    Colour coat = teamColour(team);
    Colour dark = teamDarkColour(team);
    Colour skin = palette().skin;
    Colour gun = palette().gun;
    const Surface cloth = Surface::Cloth;
    // The parts are stacked from the feet up: legs from 0 to 0.86, the torso from 0.82 to 1.54,
    // the head from 1.55. The small overlap at the hips leaves no gap.
    e.part(Mesh::Box, frame, {-0.13f, 0.43f, 0}, {0.22f, 0.86f, 0.26f}, dark, 0, cloth);
    e.part(Mesh::Box, frame, {0.13f, 0.43f, 0}, {0.22f, 0.86f, 0.26f}, dark, 0, cloth);
    e.part(Mesh::Box, frame, {0, 1.18f, 0}, {0.56f, 0.72f, 0.32f}, coat, 0, cloth);
    e.part(Mesh::Box, frame, {-0.30f, 1.30f, 0.22f}, {0.13f, 0.13f, 0.50f}, coat, 0, cloth);
    e.part(Mesh::Box, frame, {0.30f, 1.30f, 0.22f}, {0.13f, 0.13f, 0.50f}, coat, 0, cloth);
    e.part(Mesh::Sphere, frame, {0, 1.72f, 0}, {0.32f, 0.34f, 0.32f}, skin, 0, Surface::Skin);
    e.part(Mesh::Sphere, frame, {0, 1.80f, -0.01f}, {0.37f, 0.24f, 0.38f}, dark, 0, Surface::PaintedMetal);
    e.part(Mesh::Box, frame, {0.08f, 1.36f, 0.52f}, {0.08f, 0.13f, 0.78f}, gun, 0, Surface::Metal);
    // The side marker floats over the head: a ball for the player's side,
    // a diamond for the other.
    if (dead) return;
    // A team other than 1 or 2 gets no marker.
    if (team == 1) {
        e.part(Mesh::Sphere, frame, {0, 2.35f, 0}, {0.24f, 0.24f, 0.24f}, coat, 1);
    } else if (team == 2) {
        // Built by hand because part cannot turn a mesh: a flat square of edge 0.2 turned by 45
        // degrees stands on its corner, about 0.28 from tip to tip.
        Mat4 diamond = frame * Mat4::translation({0, 2.35f, 0}) * Mat4::rotation(Quat::euler(0, 0, 45)) *
                       Mat4::scaling({0.2f, 0.2f, 0.06f});
        e.add(Mesh::Box, diamond, coat, 1);
    }
}

void drawShape(Emitter& e, const SceneObject& o, const Shape& s) {
    Mat4 frame = objectFrame(o);
    Colour c = shapeColour(s);
    float glow = s.glow ? 1.0f : 0.0f;
    Surface m = surfaceOf(s.material);
    switch (s.kind) {
        case ShapeKind::Box: e.part(Mesh::Box, frame, s.centre, s.size, c, glow, m); break;
        case ShapeKind::Sphere:
            // Round shapes take their diameter from size.x alone; the cylinder and the capsule
            // take their height from size.y.
            e.part(Mesh::Sphere, frame, s.centre, {s.size.x, s.size.x, s.size.x}, c, glow, m);
            break;
        case ShapeKind::Cylinder:
            e.part(Mesh::Cylinder, frame, s.centre, {s.size.x, s.size.y, s.size.x}, c, glow, m);
            break;
        case ShapeKind::Capsule: e.capsule(frame, s.centre, s.size.x, s.size.y, c, glow, m); break;
        case ShapeKind::Quad: e.part(Mesh::Quad, frame, s.centre, {s.size.x, s.size.y, 1}, c, glow, m); break;
        case ShapeKind::Line: {
            // The end points go to world space here, so the frame is left out, or it would be
            // applied twice. The width has to take the object's x scale separately.
            const auto& t = o.transform();
            float width = s.size.x * t.lossyScale().x;
            e.line(t.transformPoint(s.centre), t.transformPoint(s.lineEnd), width, c, glow);
            break;
        }
        case ShapeKind::Soldier: {
            // The model is built 2 high, so a size.y of 1.8 scales all its parts by 0.9.
            float k = s.size.y / kSoldierHeight;
            soldier(e, frame * Mat4::translation(s.centre) * Mat4::scaling({k, k, k}), s.team, s.lying);
            break;
        }
    }
}

// Objects that carry no shape are drawn as their solid colliders, in the
// material their surface tag names ("Concrete", "Metal"), else as a plain prop.
void drawColliders(Emitter& e, const SceneObject& o) {
    Mat4 frame = objectFrame(o);
    static const Colour kProp = *materialColour("prop");
    Colour c = materialColour(o.tag).value_or(kProp);
    // The tag is used for the surface just when it also names a colour, so colour and surface fall
    // back to the prop together.
    Surface m = surfaceOf(materialColour(o.tag) ? o.tag : "prop");
    for (const auto& comp : o.components()) {
        auto* col = dynamic_cast<const engine::Collider*>(comp.get());
        // Triggers are volumes without a solid body, so they are left out along with dead and
        // disabled colliders.
        if (!col || !col->alive() || !col->enabled() || col->isTrigger()) continue;
        if (auto* b = dynamic_cast<const engine::BoxCollider*>(col)) {
            e.part(Mesh::Box, frame, b->center(), b->size(), c, 0, m);
        } else if (auto* s = dynamic_cast<const engine::SphereCollider*>(col)) {
            float d = s->radius() * 2;
            e.part(Mesh::Sphere, frame, s->center(), {d, d, d}, c, 0, m);
        } else if (auto* cap = dynamic_cast<const engine::CapsuleCollider*>(col)) {
            // The capsule is built along y: a quarter turn about z lays it along x, and one about
            // x lays it along z. The Y direction needs no turn.
            Quat axis;
            if (cap->direction() == engine::CapsuleAxis::X) axis = Quat::euler(0, 0, 90);
            if (cap->direction() == engine::CapsuleAxis::Z) axis = Quat::euler(90, 0, 0);
            e.capsule(frame * Mat4::translation(cap->center()) * Mat4::rotation(axis), {}, cap->radius() * 2,
                      cap->height(), c, 0, m);
        }
    }
}

// A deterministic spread for a burst: the same burst looks the same every frame.
float hashUnit(unsigned a, unsigned b) {
    // Unsigned arithmetic wraps by definition, so the mixing gives the same bits each time. The
    // low 24 bits fit a float exactly and are divided to give 0 to 1, both ends included.
    unsigned h = a * 374761393u + b * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

void drawEmitter(Emitter& e, std::vector<PointLight>& lights, const SceneObject& o, const engine::ParticleEmitter& p,
                 double now) {
    Vec3 at = o.transform().position();
    // A negative time means nothing was emitted yet; the huge age then lies past both the flash
    // and the burst time.
    double age = p.lastEmitTime() < 0 ? 1e9 : now - p.lastEmitTime();
    Colour fire = palette().fire;
    if (p.flash) {
        // A flash shows for a moment after an emission, or for as long as the emitter plays.
        if (age > kFlashSeconds && !p.isPlaying()) return;
        lights.push_back({at, kFlashLightRange, fire, kFlashLightStrength});
        Quat q = o.transform().rotation();
        e.add(Mesh::Sphere, Mat4::trs(at, q, {0.14f, 0.14f, 0.22f}), {1.0f, 0.85f, 0.4f}, 1);
        e.add(Mesh::Box, Mat4::trs(at, q * Quat::euler(0, 0, 45), {0.3f, 0.04f, 0.04f}), fire, 1);
        e.add(Mesh::Box, Mat4::trs(at, q * Quat::euler(0, 0, -45), {0.3f, 0.04f, 0.04f}), fire, 1);
        return;
    }
    bool burst = age <= kBurstSeconds;
    if (!burst && !p.isPlaying()) return;
    // t runs from 0 to 1 over the burst. At 0.225 s it is 0.5: particles have gone 0.4 of their
    // direction vector, have shrunk from 0.06 to 0.042 and are half transparent. An emitter that
    // is playing with no recent burst stays at that halfway state.
    float t = burst ? static_cast<float>(age / kBurstSeconds) : 0.5f;
    // At least one particle is drawn, even when the emitted count is 0.
    int count = std::clamp(burst ? p.emittedCount() : kMostBurstParticles / 2, 1, kMostBurstParticles);
    // The seed holds while the emitted count does, so particles keep their directions from frame
    // to frame; a new emission scatters them anew.
    unsigned seed = static_cast<unsigned>(p.emittedCount()) * 31u + static_cast<unsigned>(o.name.size());
    for (int i = 0; i < count; ++i) {
        auto u = static_cast<unsigned>(i);
        // x and z spread from -0.5 to 0.5 but y from 0 to 1, so the burst sprays upwards in world
        // space whatever the object's rotation.
        Vec3 dir{hashUnit(seed, u * 3) - 0.5f, hashUnit(seed, u * 3 + 1), hashUnit(seed, u * 3 + 2) - 0.5f};
        Vec3 pos = at + dir * (0.8f * t);
        float s = 0.06f * (1.0f - 0.6f * t);
        e.add(Mesh::Box, Mat4::trs(pos, {}, {s, s, s}), Colour{1.0f, 0.75f - 0.4f * t, 0.3f, 1.0f - t}, 1);
    }
}

CameraView viewOf(const engine::Camera& c, float aspect, Vec3 shake) {
    CameraView v;
    v.valid = true;
    v.eye = c.transform().position() + shake;
    v.rotation = c.transform().rotation();
    // The limits keep the projection finite: it breaks down at an angle of 0 or 180 degrees, at a
    // near plane of 0, and when near and far meet.
    v.fieldOfView = std::clamp(c.fieldOfView, 1.0f, 179.0f);
    v.nearClip = std::max(c.nearClip, 0.01f);
    v.farClip = std::max(c.farClip, v.nearClip + 1.0f);
    v.view = Mat4::view(v.eye, v.rotation);
    v.projection = Mat4::perspective(v.fieldOfView, aspect, v.nearClip, v.farClip);
    return v;
}

// With no camera (a cut scene between cameras) the level is framed from
// above one side, so the picture still shows the world. None when the world
// is empty: a screen of UI only.
CameraView overview(const InstanceLists& lists, float aspect) {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    int n = 0;
    for (const auto& list : lists)
        for (const Instance& i : list) {
            // The last column of a model matrix is its position, so the bounds cover the centres
            // of instances and not their sizes.
            Vec3 p{i.model.at(0, 3), i.model.at(1, 3), i.model.at(2, 3)};
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            ++n;
        }
    CameraView v;
    if (n == 0) return v;
    Vec3 centre = (lo + hi) * 0.5f;
    // The floor of 10 keeps a tiny or single-object level from putting the eye on top of it. An
    // extent of 40 puts the eye 18 above the centre and 30 towards -z, with the far plane at 160.
    float extent = std::max({hi.x - lo.x, hi.z - lo.z, 10.0f});
    v.valid = true;
    v.eye = centre + Vec3{0, extent * 0.45f, -extent * 0.75f};
    v.rotation = Quat::lookRotation((centre - v.eye).normalized());
    v.fieldOfView = 60;
    v.nearClip = 0.3f;
    v.farClip = extent * 4;
    v.view = Mat4::view(v.eye, v.rotation);
    v.projection = Mat4::perspective(v.fieldOfView, aspect, v.nearClip, v.farClip);
    return v;
}

// A transform counts as being under itself, which lets the viewer's root and the camera's own
// object match.
bool isUnder(const engine::Transform* t, const engine::Transform* ancestor) {
    for (; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

// Walks to the top without stopping at the first match, so the outermost ancestor with a
// CharacterMover wins; null when there is none.
const engine::Transform* characterRoot(const engine::Transform* t) {
    const engine::Transform* found = nullptr;
    for (; t; t = t->parent())
        if (t->object().getComponent<engine::CharacterMover>()) found = t;
    return found;
}

}  // namespace

int WorldList::instanceCount() const {
    int n = 0;
    for (const auto& l : world) n += static_cast<int>(l.size());
    for (const auto& l : firstPerson) n += static_cast<int>(l.size());
    return n;
}

bool projectToPixel(const CameraView& view, Vec3 world, int width, int height, float& px, float& py) {
    Vec4 clip = (view.projection * view.view) * Vec4{world.x, world.y, world.z, 1};
    // A point at or behind the eye has no place in the picture; px and py are then left as they
    // were.
    if (clip.w <= 1e-5f) return false;
    float nx = clip.x / clip.w, ny = clip.y / clip.w;
    // Maps -1..1 to 0..width, so 0 lands on pixel 400 of 800. y is flipped because pixel rows
    // count downwards. A point outside the view still returns true, with coordinates beyond the
    // picture.
    px = (nx * 0.5f + 0.5f) * static_cast<float>(width);
    py = (1.0f - (ny * 0.5f + 0.5f)) * static_cast<float>(height);
    return true;
}

WorldList WorldReader::read(const engine::Scene& scene, float aspect, double now) {
    WorldList w;
    const engine::Environment* env = scene.findObjectOfType<engine::Environment>();
    // The environment's sky, else the one the scene's builder or level chose, else a day sky.
    w.skyName = env ? env->sky : !scene.skybox.empty() ? scene.skybox : engine::Environment().sky;
    w.sky = skyLook(w.skyName);
    if (env) {
        w.sunDirection = env->sunDirection.normalized();
        w.fogStart = env->fogStart;
        // Keeps the fog at least 1 deep, so that its start and end cannot coincide.
        w.fogEnd = std::max(env->fogEnd, env->fogStart + 1.0f);
    } else {
        w.sunDirection = engine::Environment().sunDirection.normalized();
    }
    // A normalized direction has length 1; one that is still short here had no direction to begin
    // with, so the sun shines straight down.
    if (w.sunDirection.sqrMagnitude() < 0.5f) w.sunDirection = Vec3::down();

    const engine::Camera* main = nullptr;
    const engine::Camera* weapon = nullptr;
    for (const engine::Camera* c : scene.findObjectsOfType<engine::Camera>()) {
        if (!c->enabled()) continue;
        // The first enabled camera with each tag is kept.
        if (!main && c->compareTag(engine::Camera::kMainCameraTag)) main = c;
        if (!weapon && c->compareTag(engine::Camera::kWeaponCameraTag)) weapon = c;
    }
    // Without a tagged main camera another one may serve; if this gives null too, the camera stays
    // invalid and the overview is used at the end.
    if (!main) main = scene.findObjectOfType<engine::Camera>();

    const engine::Transform* eye = nullptr;
    const engine::Transform* viewer = nullptr;
    if (main) {
        Vec3 shake{};
        // Several shakes add up, and the sum moves both cameras alike so the held weapon does not
        // slide against the world.
        for (auto* s : main->getComponents<engine::ScreenShake>()) shake += s->offset();
        for (auto* b : main->getComponents<engine::Blur>())
            if (b->on()) w.blurDarkening = kBlurDarkening;
        for (auto* b : main->getComponents<engine::FocusBlur>())
            if (b->on()) w.blurDarkening = std::max(w.blurDarkening, kBlurDarkening * 0.5f);
        w.camera = viewOf(*main, aspect, shake);
        if (weapon && weapon != main) {
            w.weaponCamera = viewOf(*weapon, aspect, shake);
            // What is held sits a hand's length from the eye: the pass clips only what is nearer.
            w.weaponCamera.nearClip = std::min(w.weaponCamera.nearClip, kHeldNearClip);
            // The projection was made with the old near plane, so it has to be built again after
            // the change.
            w.weaponCamera.projection =
                Mat4::perspective(w.weaponCamera.fieldOfView, aspect, w.weaponCamera.nearClip, w.weaponCamera.farClip);
        }
        // The viewer's own body is not drawn; what it holds in front of the eyes
        // (everything under the main camera) gets the weapon camera's pass.
        eye = &main->transform();
        viewer = characterRoot(eye);
        // With no character above the camera, the camera itself is the root: what is under it
        // counts as held and no body is skipped.
        if (!viewer) viewer = eye;
    }

    Emitter world{w.world};
    // Without a weapon camera, held things join the world lists and are drawn through the main
    // camera.
    Emitter held{w.weaponCamera.valid ? w.firstPerson : w.world};

    for (const auto& up : scene.objects()) {
        const SceneObject& o = *up;
        if (o.isDestroyed() || !o.activeInHierarchy()) continue;
        const engine::Transform* t = &o.transform();
        bool mine = viewer && isUnder(t, viewer);
        bool inHand = mine && isUnder(t, eye);
        // Skips the whole object, so lights and emitters on the viewer's body are left out as
        // well.
        if (mine && !inHand) continue;
        Emitter& e = inHand ? held : world;

        // Set by enabled shapes and decals alone; an object whose shapes are all switched off can
        // still be drawn as its colliders.
        bool drawn = false;
        for (Shape* s : o.getComponents<Shape>())
            if (s->enabled()) {
                drawn = true;
                drawShape(e, o, *s);
            }
        for (auto* d : o.getComponents<engine::Decal>()) {
            if (!d->enabled()) continue;
            drawn = true;
            const auto& tr = o.transform();
            Vec3 normal = tr.up();
            // The quad faces +z, so z is turned to the surface normal; floors and ceilings need
            // the other up vector, as in Emitter::line.
            Quat facing = Quat::lookRotation(normal, std::fabs(normal.y) > 0.99f ? Vec3::forward() : Vec3::up());
            e.add(Mesh::Quad, Mat4::trs(tr.position() + normal * kDecalLift, facing, {d->size, d->size, 1}), d->colour);
        }
        // Anything on or below a character is excluded, or its collision volume would show up as a
        // solid prop.
        if (!drawn && !characterRoot(t)) drawColliders(e, o);
        for (auto* p : o.getComponents<engine::ParticleEmitter>())
            if (p->enabled()) drawEmitter(e, w.lights, o, *p, now);
        for (auto* l : o.getComponents<engine::Light>()) {
            if (!l->enabled()) continue;
            // The strength is asked for at `now`, and a light that is dark at that moment takes no
            // place in the list.
            float strength = l->strengthAt(now);
            if (strength > 0) w.lights.push_back({t->position(), std::max(l->range, 0.1f), l->colour, strength});
        }
    }
    // Has to follow the loop, because it measures the instances gathered there; an empty world
    // leaves the camera invalid.
    if (!w.camera.valid) w.camera = overview(w.world, aspect);
    return w;
}

}  // namespace render
