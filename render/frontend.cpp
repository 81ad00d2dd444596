#include "render/frontend.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "render/shadersource.h"
#include "render/textlayout.h"

namespace render {

using engine::Colour;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr Colour kNoCameraBackground{0.07f, 0.09f, 0.13f, 1};
constexpr float kShadowAlpha = 0.45f;
constexpr float kShadowDivisor = 18.0f;  // text shadow offset: one pixel per this much font size
// The shadow map's square sits this far ahead of the eye, so what the player
// faces is covered rather than what is behind.
constexpr float kShadowAhead = 25.0f;
// The sun's view starts this far back along its rays, so tall things outside
// the square still cast into it.
constexpr float kShadowDepth = 120.0f;
// What is at least this opaque is drawn in the opaque pass.
constexpr float kOpaqueAlpha = 0.999f;
// Depth in the keys: centimetres, 32 bits.
constexpr float kDepthUnits = 100.0f;
// A sphere whose radius is less than this share of its distance covers a
// few pixels across at the game's field of view: the coarse sphere draws it.
constexpr float kCoarseSphereReach = 0.02f;

std::uint32_t depthBits(float d) {
    d = std::clamp(d * kDepthUnits, 0.0f, static_cast<float>(std::numeric_limits<std::uint32_t>::max() >> 1));
    return static_cast<std::uint32_t>(d);
}

// The surface is an attribute of each instance, not a change of state, so
// within a mesh the order is by depth alone: near things hide far ones
// before the far ones are shaded.
std::uint64_t opaqueKey(Mesh mesh, float depth) { return (static_cast<std::uint64_t>(mesh) << 56) | depthBits(depth); }

std::uint64_t translucentKey(float depth) {
    return std::numeric_limits<std::uint32_t>::max() - static_cast<std::uint64_t>(depthBits(depth));
}

PassView viewOf(const CameraView& c, float aspect) {
    return {c.projection * c.view, c.eye, c.rotation, c.fieldOfView, aspect};
}

Vec3 placeOf(const Instance& i) { return {i.model.at(0, 3), i.model.at(1, 3), i.model.at(2, 3)}; }

// The unit meshes fit in the cube of side 1 about the origin: the model's
// three axes bound them within half the length of their sum of squares.
float reachOf(const Instance& i) {
    const Mat4& m = i.model;
    float s = 0;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) s += m.at(r, c) * m.at(r, c);
    return 0.5f * std::sqrt(s);
}

// The six planes of a view's clip volume in world space (ax + by + cz + d >= 0 inside).
struct ClipVolume {
    Vec4 planes[6];

    explicit ClipVolume(const Mat4& viewProjection) {
        auto row = [&](int r) {
            return Vec4{viewProjection.at(r, 0), viewProjection.at(r, 1), viewProjection.at(r, 2),
                        viewProjection.at(r, 3)};
        };
        const Vec4 w = row(3);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const Vec4 a = row(static_cast<int>(axis));
            planes[axis * 2] = {w.x + a.x, w.y + a.y, w.z + a.z, w.w + a.w};
            planes[axis * 2 + 1] = {w.x - a.x, w.y - a.y, w.z - a.z, w.w - a.w};
        }
        for (Vec4& p : planes) {
            const float n = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (n > 1e-12f) p = {p.x / n, p.y / n, p.z / n, p.w / n};
        }
    }
    // False only when the ball lies wholly outside one of the planes.
    bool reaches(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;
        return true;
    }
};

// The sun's orthographic view over the square ahead of the eye, its centre
// snapped to whole shadow texels so the shadows' edges hold still as the eye moves.
Mat4 sunView(const CameraView& eye, Vec3 sunDirection) {
    Vec3 ahead = eye.rotation * Vec3::forward();
    ahead.y = 0;
    ahead = ahead.sqrMagnitude() > 1e-6f ? ahead.normalized() : Vec3::forward();
    Vec3 centre = eye.eye + ahead * kShadowAhead;
    Quat facing = Quat::lookRotation(sunDirection, std::fabs(sunDirection.y) > 0.99f ? Vec3::forward() : Vec3::up());
    const float texel = 2 * kShadowHalfExtent / static_cast<float>(kShadowMapTexels);
    Vec3 r = facing * Vec3::right(), u = facing * Vec3::up();
    float x = std::round(engine::dot(centre, r) / texel) * texel - engine::dot(centre, r);
    float y = std::round(engine::dot(centre, u) / texel) * texel - engine::dot(centre, u);
    centre += r * x + u * y;
    Mat4 view = Mat4::view(centre - sunDirection * kShadowDepth, facing);
    return Mat4::orthographic(kShadowHalfExtent, kShadowHalfExtent, 0.1f, 2 * kShadowDepth) * view;
}

Mat4 toTexture() {
    Mat4 bias = Mat4::scaling({0.5f, 0.5f, 0.5f});
    bias.at(0, 3) = bias.at(1, 3) = bias.at(2, 3) = 0.5f;
    return bias;
}

// The quad cut to its clip rectangle here, its texture coordinates cut with
// it, so the UI's pixels need no test of their own.
void quadVertices(std::vector<float>& out, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                  float v1, const Colour& c, const PixelRect& clip) {
    if (x1 < x0) std::swap(x0, x1), std::swap(u0, u1);
    if (y1 < y0) std::swap(y0, y1), std::swap(v0, v1);
    const float cx0 = std::max(x0, clip.x), cy0 = std::max(y0, clip.y);
    const float cx1 = std::min(x1, clip.x + clip.width), cy1 = std::min(y1, clip.y + clip.height);
    if (!(cx0 < cx1 && cy0 < cy1)) return;
    auto u = [&](float x) { return x1 > x0 ? u0 + (u1 - u0) * (x - x0) / (x1 - x0) : u0; };
    auto v = [&](float y) { return y1 > y0 ? v0 + (v1 - v0) * (y - y0) / (y1 - y0) : v0; };
    const float cu0 = u(cx0), cu1 = u(cx1), cv0 = v(cy0), cv1 = v(cy1);
    const float corners[6][4] = {{cx0, cy0, cu0, cv0}, {cx1, cy0, cu1, cv0}, {cx1, cy1, cu1, cv1},
                                 {cx0, cy0, cu0, cv0}, {cx1, cy1, cu1, cv1}, {cx0, cy1, cu0, cv1}};
    for (const auto& p : corners) out.insert(out.end(), {p[0], p[1], p[2], p[3], c.r, c.g, c.b, c.a});
}

}  // namespace

void FrontEnd::build(const WorldList& world, const UiList& ui, int width, int height, FramePacket& out) {
    out.width = width;
    out.height = height;
    out.instances.clear();
    out.items.clear();
    out.passes.clear();
    out.lights.clear();
    out.uiVertices.clear();
    out.atlasUpload = nullptr;
    out.uiQuads = 0;
    out.glyphs = 0;
    out.world = world.camera.valid;
    out.background = out.world ? world.sky.horizon : kNoCameraBackground;
    if (out.world) addWorld(world, out);
    addUi(world, ui, out, false);
    PassDesc uiPass;
    uiPass.kind = PassKind::Ui;
    uiPass.firstItem = out.items.size();
    out.passes.push_back(uiPass);
    if (atlas_.takeDirty()) out.atlasUpload = &atlas_.pixels();
}

void FrontEnd::addWorld(const WorldList& world, FramePacket& out) {
    const float aspect = static_cast<float>(out.width) / static_cast<float>(out.height);
    out.views[static_cast<int>(ViewSlot::World)] = viewOf(world.camera, aspect);
    if (world.weaponCamera.valid) out.views[static_cast<int>(ViewSlot::Held)] = viewOf(world.weaponCamera, aspect);
    out.sky = world.sky;
    out.sunDirection = world.sunDirection;
    out.fogStart = world.fogStart;
    out.fogEnd = world.fogEnd;
    const Mat4 sun = sunView(world.camera, world.sunDirection);
    out.views[static_cast<int>(ViewSlot::Sun)] = {sun, world.camera.eye, {}, 0, 1};
    out.shadowMatrix = toTexture() * sun;

    // The lights nearest the eye light the frame.
    out.lights = world.lights;
    const Vec3 eye = world.camera.eye;
    std::sort(out.lights.begin(), out.lights.end(), [&](const PointLight& a, const PointLight& b) {
        return engine::distance(a.position, eye) < engine::distance(b.position, eye);
    });
    if (out.lights.size() > static_cast<std::size_t>(kMaxPointLights)) out.lights.resize(kMaxPointLights);

    auto addPass = [&](PassKind kind, ViewSlot view, bool clearDepth, std::size_t first) {
        std::sort(out.items.begin() + static_cast<std::ptrdiff_t>(first), out.items.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
        out.passes.push_back({kind, view, clearDepth, first, out.items.size() - first});
    };
    // What lies wholly outside a view is left out of its passes: the vertex
    // work and the triangle set-up are the software renderer's main-thread cost.
    auto addLists = [&](const InstanceLists& lists, ViewSlot slot, bool clearDepth) {
        const PassView& view = out.views[static_cast<int>(slot)];
        const ClipVolume volume(view.viewProjection);
        const auto base = static_cast<std::uint32_t>(out.instances.size());
        for (int m = 0; m < kMeshCount; ++m)
            for (const Instance& i : lists[static_cast<std::size_t>(m)]) out.instances.push_back(i);
        const std::size_t opaqueFirst = out.items.size();
        translucent_.clear();
        std::uint32_t index = base;
        for (int m = 0; m < kMeshCount; ++m)
            for (const Instance& i : lists[static_cast<std::size_t>(m)]) {
                const Vec3 at = placeOf(i);
                const float reach = reachOf(i);
                if (volume.reaches(at, reach)) {
                    const float d = engine::distance(at, view.eye);
                    if (i.colour.a >= kOpaqueAlpha) {
                        Mesh mesh = static_cast<Mesh>(m);
                        if (mesh == Mesh::Sphere && reach < d * kCoarseSphereReach) mesh = Mesh::CoarseSphere;
                        out.items.push_back({opaqueKey(mesh, d), mesh, index});
                    } else {
                        translucent_.push_back({translucentKey(d), static_cast<Mesh>(m), index});
                    }
                }
                ++index;
            }
        addPass(PassKind::Opaque, slot, clearDepth, opaqueFirst);
        if (slot == ViewSlot::World) out.passes.push_back({PassKind::Sky, slot, false, out.items.size(), 0});
        const std::size_t translucentFirst = out.items.size();
        out.items.insert(out.items.end(), translucent_.begin(), translucent_.end());
        addPass(PassKind::Translucent, slot, false, translucentFirst);
    };

    // The sun's pass: what is solid and lit, and inside the sun's view over
    // the shadow square, casts; glowing things (flashes, markers) do not. At
    // a shadow texel of about 9 cm the coarse sphere casts the same shadow.
    std::size_t first = out.items.size();
    {
        const ClipVolume volume(sun);
        std::uint32_t index = 0;
        for (int m = 0; m < kMeshCount; ++m)
            for (const Instance& i : world.world[static_cast<std::size_t>(m)]) {
                if (i.colour.a >= kOpaqueAlpha && i.glow < 0.5f && volume.reaches(placeOf(i), reachOf(i))) {
                    const Mesh mesh = static_cast<Mesh>(m) == Mesh::Sphere ? Mesh::CoarseSphere : static_cast<Mesh>(m);
                    out.items.push_back({static_cast<std::uint64_t>(mesh), mesh, index});
                }
                ++index;
            }
    }
    addPass(PassKind::Shadow, ViewSlot::Sun, true, first);
    addLists(world.world, ViewSlot::World, false);
    if (world.weaponCamera.valid) addLists(world.firstPerson, ViewSlot::Held, true);
}

void FrontEnd::layoutText(const UiItem& item, FramePacket& out) {
    const TextBlock block = layoutTextBlock(atlas_, item);
    PixelRect clip = item.clip;
    const float shadow = std::max(1.0f, std::round(item.pixelSize / kShadowDivisor));
    float y = block.firstBaseline;
    for (const TextLine& line : block.lines) {
        float x = item.rect.x + (item.rect.width - line.width) * 0.5f;
        for (const TextWord& w : line.words) {
            for (const PlacedGlyph& g : w.run.glyphs) {
                float gx = std::round(x + g.x + g.box.left), gy = std::round(y + g.y + g.box.top);
                // A soft shadow keeps light text readable over a bright sky.
                const float d = shadow;
                quadVertices(out.uiVertices, gx + d, gy + d, gx + d + g.box.width, gy + d + g.box.height, g.box.u0,
                             g.box.v0, g.box.u1, g.box.v1, Colour{0, 0, 0, w.colour.a * kShadowAlpha}, clip);
                quadVertices(out.uiVertices, gx, gy, gx + g.box.width, gy + g.box.height, g.box.u0, g.box.v0, g.box.u1,
                             g.box.v1, w.colour, clip);
                ++out.glyphs;
            }
            x += w.run.advance;
        }
        y += block.lineHeight;
    }
}

void FrontEnd::addUi(const WorldList& world, const UiList& ui, FramePacket& out, bool retried) {
    out.uiVertices.clear();
    const float wu = atlas_.whiteU(), wv = atlas_.whiteV();
    PixelRect whole{0, 0, static_cast<float>(out.width), static_cast<float>(out.height)};
    if (world.camera.valid && world.blurDarkening > 0)
        quadVertices(out.uiVertices, 0, 0, whole.width, whole.height, wu, wv, wu, wv,
                     Colour{0, 0, 0, world.blurDarkening}, whole);
    int generation = atlas_.generation();
    for (const UiItem& item : ui.items) {
        if (item.kind == UiItem::Kind::Quad) {
            quadVertices(out.uiVertices, item.rect.x, item.rect.y, item.rect.x + item.rect.width,
                         item.rect.y + item.rect.height, wu, wv, wu, wv, item.colour, item.clip);
            ++out.uiQuads;
        } else {
            layoutText(item, out);
        }
    }
    // The atlas filled up and started again part way: the glyphs placed
    // before that point are gone, so lay the frame out once more.
    if (atlas_.generation() != generation && !retried) {
        out.glyphs = 0;
        out.uiQuads = 0;
        addUi(world, ui, out, true);
    }
}

}  // namespace render
