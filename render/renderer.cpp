#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/glprogram.h"
#include "render/textlayout.h"
#include "render/unitmeshes.h"

namespace render {

using engine::Colour;
using engine::Vec3;

namespace {

constexpr Colour kNoCameraBackground{0.07f, 0.09f, 0.13f, 1};
constexpr int kInstanceFloats = 24;  // model (16), colour (4), glow (1), padding
constexpr int kUiVertexFloats = 12;  // x y, u v, r g b a, clip x0 y0 x1 y1
constexpr float kShadowAlpha = 0.45f;
constexpr float kShadowDivisor = 18.0f;  // shadow offset: one pixel per this much font size

const char* kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
layout(location = 7) in float aGlow;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColour;
out float vGlow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColour = aColour;
    vGlow = aGlow;
    gl_Position = uViewProjection * world;
}
)";

const char* kWorldFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColour;
in float vGlow;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uAmbient;
uniform vec3 uFogColour;
uniform vec2 uFog;
out vec4 fragColour;
void main() {
    if (vGlow > 0.5) { fragColour = vColour; return; }
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSunDirection), 0.0);
    vec3 sky = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 ambient = mix(vec3(1.0), sky, 0.3) * uAmbient;
    vec3 lit = vColour.rgb * (ambient + uSunColour * sun * 0.8);
    // Two-metre squares on level ground, so distance and movement read on a plain floor.
    float square = mod(floor(vWorld.x * 0.5) + floor(vWorld.z * 0.5), 2.0);
    lit *= mix(1.0, 0.93, square * step(0.9, n.y));
    float d = distance(vWorld, uEye);
    float fog = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColour = vec4(mix(lit, uFogColour, fog), vColour.a);
}
)";

const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
// The camera's right, up and forward in world space, scaled by the half extents of the view.
uniform mat3 uViewRays;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColour;
uniform vec3 uSunDirection;
out vec4 fragColour;
void main() {
    vec3 dir = normalize(uViewRays * vec3(vNdc, 1.0));
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6)) : mix(uHorizon, uGround, min(1.0, -dir.y * 6.0));
    float sun = dot(dir, -uSunDirection);
    c = mix(c, uSunColour, smoothstep(0.9975, 0.999, sun));
    fragColour = vec4(c, 1.0);
}
)";

const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aClip;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColour;
out vec4 vClip;
out vec2 vPixel;
void main() {
    vUv = aUv;
    vColour = aColour;
    vClip = aClip;
    vPixel = aPosition;
    gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in vec4 vClip;
in vec2 vPixel;
uniform sampler2D uAtlas;
out vec4 fragColour;
void main() {
    if (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x > vClip.z || vPixel.y > vClip.w) discard;
    fragColour = vec4(vColour.rgb, vColour.a * texture(uAtlas, vUv).r);
}
)";

void setVec3(GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }
void setColour(GLint at, Colour c) { glUniform3f(at, c.r, c.g, c.b); }

// GL takes an attribute's place in the bound buffer as a pointer-sized offset.
const void* floatOffset(std::size_t floats) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): that offset form is the GL API's
    return reinterpret_cast<const void*>(floats * sizeof(float));
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(std::string& why) {
    std::unique_ptr<Renderer> r(new Renderer);
    if (!r->setUp(why)) return nullptr;
    return r;
}

bool Renderer::setUp(std::string& why) {
    atlas_ = FontAtlas::create(why);
    if (!atlas_) return false;
    worldProgram_ = buildProgram(kWorldVertex, kWorldFragment, why);
    skyProgram_ = worldProgram_ ? buildProgram(kSkyVertex, kSkyFragment, why) : 0;
    uiProgram_ = skyProgram_ ? buildProgram(kUiVertex, kUiFragment, why) : 0;
    if (!uiProgram_) return false;
    // Uniforms are found by name once; a frame sets them by location.
    auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
    worldUniforms_ = {
        at(worldProgram_, "uViewProjection"), at(worldProgram_, "uEye"),        at(worldProgram_, "uSunDirection"),
        at(worldProgram_, "uSunColour"),      at(worldProgram_, "uSkyAmbient"), at(worldProgram_, "uGroundAmbient"),
        at(worldProgram_, "uAmbient"),        at(worldProgram_, "uFogColour"),  at(worldProgram_, "uFog")};
    skyUniforms_ = {at(skyProgram_, "uViewRays"), at(skyProgram_, "uZenith"),    at(skyProgram_, "uHorizon"),
                    at(skyProgram_, "uGround"),   at(skyProgram_, "uSunColour"), at(skyProgram_, "uSunDirection")};
    uiUniforms_ = {at(uiProgram_, "uAtlas"), at(uiProgram_, "uViewport")};

    const MeshData data[kMeshCount] = {unitBox(), unitSphere(), unitCylinder(), unitQuad()};
    for (int i = 0; i < kMeshCount; ++i) {
        MeshBuffers& m = meshes_[static_cast<size_t>(i)];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[i].vertices.size() * sizeof(float)),
                     data[i].vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), floatOffset(3));
        glGenBuffers(1, &m.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[i].indices.size() * sizeof(std::uint16_t)),
                     data[i].indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data[i].indices.size());
        glGenBuffers(1, &m.instances);
        glBindBuffer(GL_ARRAY_BUFFER, m.instances);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        for (GLuint k = 0; k < 4; ++k) {
            glEnableVertexAttribArray(2 + k);
            glVertexAttribPointer(2 + k, 4, GL_FLOAT, GL_FALSE, stride, floatOffset(std::size_t{k} * 4));
            glVertexAttribDivisor(2 + k, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, floatOffset(16));
        glVertexAttribDivisor(6, 1);
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, stride, floatOffset(20));
        glVertexAttribDivisor(7, 1);
    }
    glGenVertexArrays(1, &skyVao_);

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    const GLsizei uiStride = kUiVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, floatOffset(2));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride, floatOffset(4));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, uiStride, floatOffset(8));
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

Renderer::~Renderer() {
    for (auto& m : meshes_) {
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
        glDeleteBuffers(1, &m.instances);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiBuffer_);
    glDeleteTextures(1, &atlasTexture_);
    glDeleteProgram(worldProgram_);
    glDeleteProgram(skyProgram_);
    glDeleteProgram(uiProgram_);
}

void Renderer::draw(const engine::Scene& scene, int width, int height, double now) {
    stats_ = {};
    width = std::max(width, 1);
    height = std::max(height, 1);
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    world_ = reader_.read(scene, aspect, now);
    ui_ = readUi(scene, width, height);
    stats_.instances = world_.instanceCount();

    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    if (world_.camera.valid) {
        glClearColor(world_.sky.horizon.r, world_.sky.horizon.g, world_.sky.horizon.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawSky(width, height);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        drawInstances(world_.world, world_.camera);
        if (world_.weaponCamera.valid) {
            glClear(GL_DEPTH_BUFFER_BIT);
            drawInstances(world_.firstPerson, world_.weaponCamera);
        }
        glDisable(GL_DEPTH_TEST);
    } else {
        glClearColor(kNoCameraBackground.r, kNoCameraBackground.g, kNoCameraBackground.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    drawUi(width, height, false);
    glBindVertexArray(0);
}

void Renderer::drawSky(int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glUseProgram(skyProgram_);
    const CameraView& cam = world_.camera;
    const float halfHeight = std::tan(cam.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float halfWidth = halfHeight * static_cast<float>(width) / static_cast<float>(height);
    const Vec3 r = cam.rotation * Vec3::right() * halfWidth;
    const Vec3 u = cam.rotation * Vec3::up() * halfHeight;
    const Vec3 f = cam.rotation * Vec3::forward();
    const float rays[9] = {r.x, r.y, r.z, u.x, u.y, u.z, f.x, f.y, f.z};
    glUniformMatrix3fv(skyUniforms_.viewRays, 1, GL_FALSE, rays);
    setColour(skyUniforms_.zenith, world_.sky.zenith);
    setColour(skyUniforms_.horizon, world_.sky.horizon);
    setColour(skyUniforms_.ground, world_.sky.ground);
    setColour(skyUniforms_.sunColour, world_.sky.sun);
    setVec3(skyUniforms_.sunDirection, world_.sunDirection);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void Renderer::drawInstances(const InstanceLists& lists, const CameraView& view) {
    glUseProgram(worldProgram_);
    Mat4 vp = view.projection * view.view;
    const WorldUniforms& u = worldUniforms_;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, vp.m.data());
    setVec3(u.eye, view.eye);
    setVec3(u.sunDirection, world_.sunDirection);
    setColour(u.sunColour, world_.sky.sun);
    setColour(u.skyAmbient, world_.sky.zenith);
    setColour(u.groundAmbient, world_.sky.ground);
    glUniform1f(u.ambient, world_.sky.ambient);
    setColour(u.fogColour, world_.sky.horizon);
    glUniform2f(u.fog, world_.fogStart, world_.fogEnd);
    for (int i = 0; i < kMeshCount; ++i) {
        const auto& list = lists[static_cast<size_t>(i)];
        if (list.empty()) continue;
        instanceData_.assign(list.size() * kInstanceFloats, 0.0f);
        for (size_t k = 0; k < list.size(); ++k) {
            float* d = &instanceData_[k * kInstanceFloats];
            std::copy(list[k].model.m.begin(), list[k].model.m.end(), d);
            d[16] = list[k].colour.r;
            d[17] = list[k].colour.g;
            d[18] = list[k].colour.b;
            d[19] = list[k].colour.a;
            d[20] = list[k].glow;
        }
        const MeshBuffers& m = meshes_[static_cast<size_t>(i)];
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                     instanceData_.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(list.size()));
        ++stats_.drawCalls;
    }
}

void Renderer::quadVertices(std::vector<float>& out, float x0, float y0, float x1, float y1, float u0, float v0,
                            float u1, float v1, const Colour& c, const PixelRect& clip) {
    const float cx1 = clip.x + clip.width, cy1 = clip.y + clip.height;
    const float corners[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                                 {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    for (const auto& p : corners)
        out.insert(out.end(), {p[0], p[1], p[2], p[3], c.r, c.g, c.b, c.a, clip.x, clip.y, cx1, cy1});
}

void Renderer::layoutText(const UiItem& item, std::vector<float>& out) {
    const TextBlock block = layoutTextBlock(*atlas_, item);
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
                quadVertices(out, gx + d, gy + d, gx + d + g.box.width, gy + d + g.box.height, g.box.u0, g.box.v0,
                             g.box.u1, g.box.v1, Colour{0, 0, 0, w.colour.a * kShadowAlpha}, clip);
                quadVertices(out, gx, gy, gx + g.box.width, gy + g.box.height, g.box.u0, g.box.v0, g.box.u1, g.box.v1,
                             w.colour, clip);
                ++stats_.glyphs;
            }
            x += w.run.advance;
        }
        y += block.lineHeight;
    }
}

void Renderer::drawUi(int width, int height, bool retried) {
    uiVertices_.clear();
    const float wu = atlas_->whiteU(), wv = atlas_->whiteV();
    PixelRect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    if (world_.camera.valid && world_.blurDarkening > 0)
        quadVertices(uiVertices_, 0, 0, whole.width, whole.height, wu, wv, wu, wv,
                     Colour{0, 0, 0, world_.blurDarkening}, whole);
    int generation = atlas_->generation();
    for (const UiItem& item : ui_.items) {
        if (item.kind == UiItem::Kind::Quad) {
            quadVertices(uiVertices_, item.rect.x, item.rect.y, item.rect.x + item.rect.width,
                         item.rect.y + item.rect.height, wu, wv, wu, wv, item.colour, item.clip);
            ++stats_.uiQuads;
        } else {
            layoutText(item, uiVertices_);
        }
    }
    // The atlas filled up and started again part way: the glyphs placed
    // before that point are gone, so lay the frame out once more.
    if (atlas_->generation() != generation && !retried) {
        stats_.glyphs = 0;
        stats_.uiQuads = 0;
        drawUi(width, height, true);
        return;
    }
    if (uiVertices_.empty()) return;
    glUseProgram(uiProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    if (atlas_->takeDirty()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::kSize, FontAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE,
                        atlas_->pixels().data());
    }
    glUniform1i(uiUniforms_.atlas, 0);
    glUniform2f(uiUniforms_.viewport, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(float)), uiVertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVertices_.size() / kUiVertexFloats));
    ++stats_.drawCalls;
}

}  // namespace render
