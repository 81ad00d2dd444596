/*
 * Owns the GL programs, buffers and textures and replays a frame packet with them. Everything is
 * built once in setUp, which can fail with a reason; after that each execute uploads the frame's
 * instances in item order, clears the target and walks the passes in the order the packet gives.
 * Passes share one instance buffer and one shadow map, so a shadow pass has to precede the opaque
 * and translucent passes that sample it. Each pass sets the depth and blend state it depends on,
 * and the draw helpers add to one counter that execute returns.
 */
#include "render/backend.h"

#include <algorithm>
#include <cmath>

#include "render/fontatlas.h"
#include "render/shadersource.h"
#include "render/unitmeshes.h"

namespace render {

using engine::Colour;
using engine::Vec3;

namespace {

// That is 96 bytes an instance. putInstance and instanceAttributes must agree on these offsets;
// floats 22 and 23 are never written and keep the zeros execute fills in.
constexpr int kInstanceFloats = 24;  // model (16), colour (4), glow (1), surface (1), padding
constexpr int kStreamFloats = 14;    // position, normal, uv, colour, glow, surface
// A matrix attribute takes one location per column, so the model fills 2 to 5 and the colour
// starts at 6.
constexpr GLuint kPosition = 0, kNormal = 1, kModel = 2, kColour = 6, kGlow = 7, kSurface = 8, kUv = 9;
// Kept off unit 0, where drawUi binds the glyph atlas.
constexpr GLint kShadowUnit = 1;

void setVec3(GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }
void setColour(GLint at, Colour c) { glUniform3f(at, c.r, c.g, c.b); }

// Records the layout of a mesh vertex into the bound vertex array. The vertex buffer must already
// be bound to GL_ARRAY_BUFFER, because each pointer call captures that binding.
void meshAttributes() {
    const GLsizei stride = kMeshVertexFloats * sizeof(float);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, gpu::floatOffset(3));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, gpu::floatOffset(6));
}

// Points the per-instance attributes at the instances from `first` on in the bound buffer.
void instanceAttributes(std::size_t first) {
    const GLsizei stride = kInstanceFloats * sizeof(float);
    // Offsets are counted in floats: for first = 10 the base is 240, so that instance's colour is
    // read from float 256.
    const std::size_t base = first * kInstanceFloats;
    for (GLuint k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(kModel + k);
        glVertexAttribPointer(kModel + k, 4, GL_FLOAT, GL_FALSE, stride, gpu::floatOffset(base + std::size_t{k} * 4));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(kModel + k, 1);
    }
    glEnableVertexAttribArray(kColour);
    glVertexAttribPointer(kColour, 4, GL_FLOAT, GL_FALSE, stride, gpu::floatOffset(base + 16));
    glVertexAttribDivisor(kColour, 1);
    glEnableVertexAttribArray(kGlow);
    glVertexAttribPointer(kGlow, 1, GL_FLOAT, GL_FALSE, stride, gpu::floatOffset(base + 20));
    glVertexAttribDivisor(kGlow, 1);
    glEnableVertexAttribArray(kSurface);
    glVertexAttribPointer(kSurface, 1, GL_FLOAT, GL_FALSE, stride, gpu::floatOffset(base + 21));
    glVertexAttribDivisor(kSurface, 1);
}

// Writes 22 floats at d, which must have room for them; the surface kind travels as a float so
// that one float buffer holds everything.
void putInstance(float* d, const Instance& i) {
    std::copy(i.model.m.begin(), i.model.m.end(), d);
    d[16] = i.colour.r;
    d[17] = i.colour.g;
    d[18] = i.colour.b;
    d[19] = i.colour.a;
    d[20] = i.glow;
    d[21] = static_cast<float>(i.surface);
}

Vec3 normalThrough(const Mat4& m, Vec3 n) {
    // Scaled boxes keep their faces' directions: the inverse transpose of a
    // rotation times a scale is the rotation times the inverse scale.
    Vec3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
        c2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
    // Dividing a column by its squared length turns axis times scale into axis over scale: (2, 0,
    // 0) becomes (0.5, 0, 0). With scale (2, 1, 1) the normal (0.6, 0.8, 0) goes to (0.3, 0.8, 0)
    // before normalising. An axis flattened to zero contributes nothing rather than dividing by
    // zero, and if nothing is left the result is up.
    auto inv = [](Vec3 c) { return c.sqrMagnitude() > 1e-12f ? c / c.sqrMagnitude() : Vec3{}; };
    Vec3 r = inv(c0) * n.x + inv(c1) * n.y + inv(c2) * n.z;
    return r.sqrMagnitude() > 1e-12f ? r.normalized() : Vec3::up();
}

}  // namespace

// The constructor is private, which rules out make_unique. When setUp fails, the half-built object
// is destroyed here and the caller gets null, with the reason left in why.
std::unique_ptr<Backend> Backend::create(std::string& why) {
    std::unique_ptr<Backend> b(new Backend);
    if (!b->setUp(why)) return nullptr;
    return b;
}

bool Backend::setUp(std::string& why) {
    // A uniform the linked program does not use gives -1, and GL ignores writes to location -1, so
    // useWorld can set the same uniforms on each light variant.
    auto at = [](const ProgramHandle& p, const char* name) { return glGetUniformLocation(p.id, name); };
    // The index is the number of point lights compiled into the shader, which is how useWorld
    // picks a program.
    for (std::size_t lights = 0; lights < worlds_.size(); ++lights) {
        const std::string fragment = worldFragmentSource(static_cast<int>(lights));
        WorldProgram& w = worlds_[lights];
        w.program = gpu::makeProgram(kWorldVertexBody, fragment.c_str(), why);
        if (!w.program.id) return false;
        const ProgramHandle& g = w.program;
        w.uniforms = {at(g, "uViewProjection"), at(g, "uEye"),           at(g, "uSunDirection"),
                      at(g, "uSunColour"),      at(g, "uSkyAmbient"),    at(g, "uGroundAmbient"),
                      at(g, "uFogColour"),      at(g, "uFog"),           at(g, "uShadowMatrix"),
                      at(g, "uShadowMap"),      at(g, "uLightPosition"), at(g, "uLightColour")};
        // glUniform calls act on the program in use, so it is bound first. The value stays with
        // the program, so the detail table is sent once here and not per frame.
        glUseProgram(g.id);
        glUniform4fv(at(g, "uDetail"), static_cast<GLsizei>(kSurfaceKinds), kSurfaceDetail.data());
    }
    glUseProgram(0);
    shadow_ = gpu::makeProgram(kWorldVertexBody, kShadowFragmentBody, why);
    // Each program is built only if the one before succeeded. A failure anywhere leaves ui_
    // without an id, so the single test below covers all three.
    if (shadow_.id) sky_ = gpu::makeProgram(kSkyVertexBody, kSkyFragmentBody, why);
    if (sky_.id) ui_ = gpu::makeProgram(kUiVertexBody, kUiFragmentBody, why);
    if (!ui_.id) return false;
    shadowViewProjection_ = at(shadow_, "uViewProjection");
    skyUniforms_ = {at(sky_, "uViewRays"), at(sky_, "uZenith"),    at(sky_, "uHorizon"),
                    at(sky_, "uGround"),   at(sky_, "uSunColour"), at(sky_, "uSunDirection")};
    uiAtlas_ = at(ui_, "uAtlas");
    uiViewport_ = at(ui_, "uViewport");

    instances_ = gpu::makeBuffer();
    // drawInstanced and drawStream index meshes_ by the item's Mesh value, so this order must
    // match the numbering of Mesh.
    const MeshData data[kDrawnMeshCount] = {unitBox(), unitSphere(), unitCylinder(), unitQuad(), coarseUnitSphere()};
    for (int i = 0; i < kDrawnMeshCount; ++i) {
        MeshBuffers& m = meshes_[static_cast<size_t>(i)];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        m.vertices = gpu::makeBuffer();
        gpu::fill(m.vertices, GL_ARRAY_BUFFER, data[i].vertices.data(), data[i].vertices.size() * sizeof(float),
                  gpu::Use::Static);
        meshAttributes();
        // The index buffer binding is part of the vertex array's state, so it must be made while
        // m.vao is bound; drawing later needs only the vertex array.
        m.indices = gpu::makeBuffer();
        gpu::fill(m.indices, GL_ELEMENT_ARRAY_BUFFER, data[i].indices.data(),
                  data[i].indices.size() * sizeof(std::uint16_t), gpu::Use::Static);
        m.indexCount = static_cast<GLsizei>(data[i].indices.size());
        m.cpuVertices = data[i].vertices;
        m.cpuIndices = data[i].indices;
        // The array binding moves from the mesh's vertices to the shared instance buffer before
        // the instance pointers are recorded. Offset 0 is a starting value; drawInstanced moves it
        // for each run.
        glBindBuffer(GL_ARRAY_BUFFER, instances_.id);
        instanceAttributes(0);
    }

    // Streamed vertices carry their own colour, glow and surface, so these attributes get no
    // divisor. The model locations are left without arrays on purpose: drawStream supplies them as
    // constants.
    glGenVertexArrays(1, &streamVao_);
    glBindVertexArray(streamVao_);
    stream_ = gpu::makeBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, stream_.id);
    const GLsizei ss = kStreamFloats * sizeof(float);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, ss, nullptr);
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, ss, gpu::floatOffset(3));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, ss, gpu::floatOffset(6));
    glEnableVertexAttribArray(kColour);
    glVertexAttribPointer(kColour, 4, GL_FLOAT, GL_FALSE, ss, gpu::floatOffset(8));
    glEnableVertexAttribArray(kGlow);
    glVertexAttribPointer(kGlow, 1, GL_FLOAT, GL_FALSE, ss, gpu::floatOffset(12));
    glEnableVertexAttribArray(kSurface);
    glVertexAttribPointer(kSurface, 1, GL_FLOAT, GL_FALSE, ss, gpu::floatOffset(13));

    // The sky is drawn from no buffer, so this vertex array stays empty; it exists because a core
    // profile refuses to draw without one bound.
    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    uiBuffer_ = gpu::makeBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_.id);
    const GLsizei us = kUiVertexFloats * sizeof(float);
    // The UI program has its own numbering, separate from the world constants above: two, two and
    // four floats, at offsets 0, 2 and 4.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, gpu::floatOffset(2));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, us, gpu::floatOffset(4));
    glBindVertexArray(0);

    atlas_ = gpu::makeR8Texture(FontAtlas::kSize, FontAtlas::kSize);
    shadowMap_ = gpu::makeDepthTarget(kShadowMapTexels, why);
    return shadowMap_.framebuffer != 0;
}

// Deletes GL objects, so the context they were made in must still be current.
Backend::~Backend() {
    for (auto& m : meshes_) {
        gpu::release(m.vertices);
        gpu::release(m.indices);
        glDeleteVertexArrays(1, &m.vao);
    }
    gpu::release(instances_);
    gpu::release(stream_);
    gpu::release(uiBuffer_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteVertexArrays(1, &uiVao_);
    gpu::release(atlas_);
    gpu::release(shadowMap_);
    for (WorldProgram& w : worlds_) gpu::release(w.program);
    gpu::release(shadow_);
    gpu::release(sky_);
    gpu::release(ui_);
}

int Backend::execute(const FramePacket& p) {
    drawCalls_ = 0;
    // The caller's framebuffer need not be 0, so it is remembered here for the shadow pass to go
    // back to.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    // Every item's instance, in item order, so a run of items is a run of the buffer.
    instanceData_.assign(p.items.size() * kInstanceFloats, 0.0f);
    // Item k starts at float k * 24, so item 5 starts at 120. An instance named by two items is
    // copied twice, which keeps a pass's items next to each other.
    for (std::size_t k = 0; k < p.items.size(); ++k)
        putInstance(&instanceData_[k * kInstanceFloats], p.instances[p.items[k].instance]);
    if (!instanceData_.empty())
        gpu::fill(instances_, GL_ARRAY_BUFFER, instanceData_.data(), instanceData_.size() * sizeof(float),
                  gpu::Use::Stream);

    // No pass turns culling on, so a flat quad is drawn from behind as well as from the front.
    glDisable(GL_CULL_FACE);
    // Alpha has its own factors so that blending over an opaque target leaves it opaque: source
    // alpha 0.5 over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, p.width, p.height);
    // glClear obeys the depth mask; with writes off the depth clear below would do nothing.
    glDepthMask(GL_TRUE);
    glClearColor(p.background.r, p.background.g, p.background.b, 1);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const PassDesc& pass : p.passes) {
        switch (pass.kind) {
            case PassKind::Shadow:
                glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.framebuffer);
                glViewport(0, 0, shadowMap_.depth.width, shadowMap_.depth.height);
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LESS);
                glDisable(GL_BLEND);
                glUseProgram(shadow_.id);
                glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE,
                                   p.views[static_cast<int>(ViewSlot::Sun)].viewProjection.m.data());
                drawInstanced(p, pass);
                // Later passes assume the caller's target and the full frame size, so both are put
                // back straight away.
                glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
                glViewport(0, 0, p.width, p.height);
                break;
            case PassKind::Opaque:
                // Clearing depth between passes lets this one draw over what is already there,
                // however near that was.
                if (pass.clearDepth) {
                    glDepthMask(GL_TRUE);
                    glClear(GL_DEPTH_BUFFER_BIT);
                }
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LESS);
                glDepthMask(GL_TRUE);
                glDisable(GL_BLEND);
                useWorld(p, p.views[static_cast<int>(pass.view)]);
                drawInstanced(p, pass);
                break;
            case PassKind::Sky: drawSky(p); break;
            case PassKind::Translucent:
                // Leaves before any state changes; drawStream would otherwise issue and count a
                // draw of no vertices.
                if (pass.itemCount == 0) break;
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LESS);
                // Opaque surfaces still hide translucent ones, but translucent ones do not hide
                // each other, so the item order decides how they blend.
                glDepthMask(GL_FALSE);
                glEnable(GL_BLEND);
                useWorld(p, p.views[static_cast<int>(pass.view)]);
                drawStream(p, pass);
                glDepthMask(GL_TRUE);
                break;
            case PassKind::Ui:
                // Without a depth test later triangles cover earlier ones, so the vertex order is
                // the stacking order.
                glDisable(GL_DEPTH_TEST);
                glEnable(GL_BLEND);
                drawUi(p);
                break;
        }
    }
    glBindVertexArray(0);
    return drawCalls_;
}

void Backend::useWorld(const FramePacket& p, const PassView& view) {
    // Lights past the limit are dropped from the end of the list. worlds_ has one more entry than
    // the limit, so the clamped count is a valid index.
    const std::size_t count = std::min(p.lights.size(), static_cast<std::size_t>(kMaxPointLights));
    glUseProgram(worlds_[count].program.id);
    const WorldUniforms& u = worlds_[count].uniforms;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, view.viewProjection.m.data());
    setVec3(u.eye, view.eye);
    setVec3(u.sunDirection, p.sunDirection);
    setColour(u.sunColour, p.sky.sun);
    // A surface's ambient light is white mixed three tenths of the way to the
    // sky's colour (facing up) or the ground's (facing down), times the sky's ambient.
    auto ambient = [&](Colour c) {
        // For example, a red of 0.5 with an ambient of 0.4 gives (0.7 + 0.15) * 0.4 = 0.34.
        const float a = p.sky.ambient;
        return Colour{(0.7f + 0.3f * c.r) * a, (0.7f + 0.3f * c.g) * a, (0.7f + 0.3f * c.b) * a, 1};
    };
    setColour(u.skyAmbient, ambient(p.sky.zenith));
    setColour(u.groundAmbient, ambient(p.sky.ground));
    setColour(u.fogColour, p.sky.horizon);
    // Sends the start and the inverse length: fog from 50 to 150 gives 0.01. The floor on the
    // length handles an end at or before the start, capping the factor at 1000.
    glUniform2f(u.fog, p.fogStart, 1.0f / std::max(p.fogEnd - p.fogStart, 0.001f));
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, p.shadowMatrix.m.data());
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.depth.id);
    // A sampler uniform takes the unit's number, 1, and not the GL_TEXTURE1 constant.
    glUniform1i(u.shadowMap, kShadowUnit);
    float positions[kMaxPointLights * 4] = {}, colours[kMaxPointLights * 4] = {};
    for (std::size_t i = 0; i < count; ++i) {
        const PointLight& l = p.lights[i];
        float* at = &positions[i * 4];
        at[0] = l.position.x, at[1] = l.position.y, at[2] = l.position.z, at[3] = l.range;
        float* c = &colours[i * 4];
        c[0] = l.colour.r, c[1] = l.colour.g, c[2] = l.colour.b, c[3] = l.strength;
    }
    // The full arrays are sent whatever the count, with unused slots at zero. GL drops elements
    // beyond the size the program declares.
    glUniform4fv(u.lightPosition, kMaxPointLights, positions);
    glUniform4fv(u.lightColour, kMaxPointLights, colours);
    glActiveTexture(GL_TEXTURE0);
}

// Draws each stretch of neighbouring items with the same mesh in one call: box, box, sphere makes
// two calls, and box, sphere, box makes three. Items are never reordered here.
void Backend::drawInstanced(const FramePacket& p, const PassDesc& pass) {
    std::size_t k = pass.firstItem;
    const std::size_t end = pass.firstItem + pass.itemCount;
    while (k < end) {
        const Mesh mesh = p.items[k].mesh;
        std::size_t run = k;
        while (run < end && p.items[run].mesh == mesh) ++run;
        const MeshBuffers& m = meshes_[static_cast<std::size_t>(mesh)];
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instances_.id);
        // glDrawElementsInstanced has no parameter for a first instance, so the run's start is
        // given by moving the attribute pointers. They capture the bound array buffer, hence the
        // bind just before.
        instanceAttributes(k);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(run - k));
        ++drawCalls_;
        k = run;
    }
}

// Expands each index into a whole vertex, transformed on the CPU. That lets items with different
// meshes and matrices share one draw while keeping their order, which instancing by mesh would
// break. useWorld must have run first.
void Backend::drawStream(const FramePacket& p, const PassDesc& pass) {
    streamData_.clear();
    for (std::size_t k = pass.firstItem; k < pass.firstItem + pass.itemCount; ++k) {
        const DrawItem& item = p.items[k];
        const Instance& in = p.instances[item.instance];
        const MeshBuffers& m = meshes_[static_cast<std::size_t>(item.mesh)];
        for (std::uint16_t index : m.cpuIndices) {
            const float* v = &m.cpuVertices[std::size_t{index} * kMeshVertexFloats];
            const Vec3 at = in.model.transformPoint({v[0], v[1], v[2]});
            const Vec3 n = normalThrough(in.model, {v[3], v[4], v[5]});
            // The order of these fourteen floats must match the streamVao_ offsets recorded in
            // setUp.
            streamData_.insert(streamData_.end(),
                               {at.x, at.y, at.z, n.x, n.y, n.z, v[6], v[7], in.colour.r, in.colour.g, in.colour.b,
                                in.colour.a, in.glow, static_cast<float>(in.surface)});
        }
    }
    glBindVertexArray(streamVao_);
    gpu::fill(stream_, GL_ARRAY_BUFFER, streamData_.data(), streamData_.size() * sizeof(float), gpu::Use::Stream);
    // Already in world space: the model matrix is the identity for every vertex.
    glVertexAttrib4f(kModel + 0, 1, 0, 0, 0);
    glVertexAttrib4f(kModel + 1, 0, 1, 0, 0);
    glVertexAttrib4f(kModel + 2, 0, 0, 1, 0);
    glVertexAttrib4f(kModel + 3, 0, 0, 0, 1);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(streamData_.size() / kStreamFloats));
    ++drawCalls_;
}

void Backend::drawSky(const FramePacket& p) {
    // At the far plane, depth tested but not written: it shades only what the world left uncovered.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth is exactly the far plane's, so GL_LESS would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(sky_.id);
    const PassView& cam = p.views[static_cast<int>(ViewSlot::World)];
    // The field of view is vertical and in degrees: 90 gives tan(45 degrees) = 1, and an aspect of
    // 1.5 then makes the half width 1.5.
    const float halfHeight = std::tan(cam.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float halfWidth = halfHeight * cam.aspect;
    const Vec3 r = cam.rotation * Vec3::right() * halfWidth;
    const Vec3 u = cam.rotation * Vec3::up() * halfHeight;
    const Vec3 f = cam.rotation * Vec3::forward();
    // Column by column: right, up, forward. Multiplying by (x, y, 1), with x and y from -1 to 1,
    // gives the view direction through that point of the screen.
    const float rays[9] = {r.x, r.y, r.z, u.x, u.y, u.z, f.x, f.y, f.z};
    glUniformMatrix3fv(skyUniforms_.viewRays, 1, GL_FALSE, rays);
    setColour(skyUniforms_.zenith, p.sky.zenith);
    setColour(skyUniforms_.horizon, p.sky.horizon);
    setColour(skyUniforms_.ground, p.sky.ground);
    setColour(skyUniforms_.sunColour, p.sky.sun);
    setVec3(skyUniforms_.sunDirection, p.sunDirection);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Backend::drawUi(const FramePacket& p) {
    glActiveTexture(GL_TEXTURE0);
    // Comes before the early return, so atlas pixels arriving in a frame without UI vertices still
    // reach the texture.
    if (p.atlasUpload) gpu::fillR8(atlas_, p.atlasUpload->data());
    if (p.uiVertices.empty()) return;
    glUseProgram(ui_.id);
    glBindTexture(GL_TEXTURE_2D, atlas_.id);
    glUniform1i(uiAtlas_, 0);
    glUniform2f(uiViewport_, static_cast<float>(p.width), static_cast<float>(p.height));
    glBindVertexArray(uiVao_);
    gpu::fill(uiBuffer_, GL_ARRAY_BUFFER, p.uiVertices.data(), p.uiVertices.size() * sizeof(float), gpu::Use::Stream);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(p.uiVertices.size() / kUiVertexFloats));
    ++drawCalls_;
}

}  // namespace render
