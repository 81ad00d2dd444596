/*
 * Holds the GLSL for the world, shadow, sky and UI programs, and the table that gives each surface
 * its detail. The bodies carry no #version line, so a complete shader is glslPrefix followed by a
 * body; the world's fragment shader also takes its light count through worldFragmentSource. Table
 * rows reach the world shader as uDetail, and the vertex stage hands each surface's row on as
 * vDetail. The order of the rows, the Surface enum and the surface numbers tested in the shader
 * must agree, and outputs of a vertex body must match the fragment inputs in name, type and
 * flatness.
 */
#include "render/shadersource.h"

namespace render {

// This text has to come before any body, because GLSL allows nothing but comments and white space
// ahead of #version. SURFACE_KINDS follows in the same string, since the world's vertex body sizes
// uDetail with it and both world stages use it to clamp the surface number. Taking it from
// kSurfaceKinds keeps the shader's array as long as the table on the C++ side.
std::string glslPrefix(GlslDialect dialect) {
    // The shaders size and clamp their surface lookups by the table the processor fills.
    const std::string kinds = "#define SURFACE_KINDS " + std::to_string(kSurfaceKinds) + "\n";
    // GLSL ES gives fragment shaders no default precision for float, and no stage has one for
    // sampler2DShadow, so the world shader would not compile without these lines. Integers would
    // default to mediump in the fragment stage. Plain sampler2D does have a default, which is why
    // the UI atlas needs no line here.
    if (dialect == GlslDialect::Es300)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n" +
               kinds;
    // Desktop GLSL needs no precision lines. The same bodies are compiled in both dialects, so
    // they have to stay within what both accept: ES 3.00 does not turn integers into floats by
    // itself, for instance, so float constants are written as 1.0 and not 1.
    return "#version 330 core\n" + kinds;
}

// Instanced draws take the model matrix, colour, glow and surface per
// instance; the translucent stream is already in world space and feeds the
// same attributes per vertex with a constant identity model.
const char* const kWorldVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
layout(location = 7) in float aGlow;
layout(location = 8) in float aSurface;
layout(location = 9) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vShadow;
// What is the same over an instance is not interpolated: a flat input costs
// the software renderer nothing per pixel.
flat out vec4 vColour;
out vec2 vUv;
flat out float vGlow;
flat out float vSurface;
// The surface's row of the detail table, looked up once a vertex.
flat out vec4 vDetail;
// The surface's row of render::kSurfaceDetail, set once per program: a
// uniform array indexed per vertex is one load, where a constant array
// indexed by a variable costs the software renderer a copy of the whole
// table for every vertex.
uniform vec4 uDetail[SURFACE_KINDS];
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The models are rotations times scales, so the normal matrix (the
    // inverse transpose) is the model over each axis's squared scale: no
    // matrix inverse per vertex.
    vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-12)));
    // The sun's view is orthographic, so its map coordinates vary linearly
    // over a triangle: worked out here rather than for every pixel. The small
    // lift along the normal keeps a surface from shadowing itself.
    vec3 lift = dot(vNormal, vNormal) > 1e-12 ? normalize(vNormal) * 0.04 : vec3(0.0);
    vShadow = (uShadowMatrix * vec4(world.xyz + lift, 1.0)).xyz;
    vColour = aColour;
    vGlow = aGlow;
    vSurface = aSurface;
    vDetail = uDetail[clamp(int(aSurface + 0.5), 0, SURFACE_KINDS - 1)];
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Surfaces (render/looks.h): 0 plain, 1 concrete, 2 brick, 3 wood, 4 metal,
// 5 painted metal, 6 grass, 7 sand, 8 cloth, 9 skin, 10 water, 11 glass.
// The detail is drawn in world metres on the plane the surface faces, so a
// long wall and a small crate of one material share its scale.
const char* const kWorldFragmentBody = R"(
// The point lights are a count fixed per program: a loop of a known length
// unrolls, where a loop bounded by a uniform costs the software renderer
// more than the lights' own arithmetic.
#ifndef POINT_LIGHTS
#define POINT_LIGHTS 4
#endif
in vec3 vNormal;
in vec3 vWorld;
in vec3 vShadow;
flat in vec4 vColour;
in vec2 vUv;
flat in float vGlow;
flat in float vSurface;
flat in vec4 vDetail;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
// The ambient light from straight above and from straight below, each
// already the sky's or the ground's colour mixed into white and scaled.
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColour;
// Where the fog starts, and one over the distance it takes to close in.
uniform vec2 uFog;
uniform sampler2DShadow uShadowMap;
uniform vec4 uLightPosition[4];
uniform vec4 uLightColour[4];
out vec4 fragColour;

// A hash of plain arithmetic: sines cost a software renderer dearly.
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash(i), b = hash(i + vec2(1.0, 0.0)), c = hash(i + vec2(0.0, 1.0)), d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
vec2 planeOf(vec3 p, vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}
vec3 detail(int s, vec3 base, vec2 q) {
    vec4 k = vDetail;
    // Cloth and skin wrap round their figures: their detail follows the mesh.
    float v = noise(((s == 8 || s == 9) ? vUv : q) * k.xy);
    // Wood: the noise bends a grain of stripes along the plank.
    if (s == 3) v = sin(q.x * 30.0 + v * 6.0);
    vec3 c = base * (k.z + k.w * v);
    if (s == 5) {
        vec2 panel = fract(q);
        c *= 1.0 - 0.35 * step(0.97, max(panel.x, panel.y));
    }
    if (s == 2) {
        float row = floor(q.y / 0.25);
        float x = q.x / 0.5 + 0.5 * mod(row, 2.0);
        float mortar = step(0.92, fract(q.y / 0.25)) + step(0.95, fract(x));
        vec3 brick = base * (0.85 + 0.2 * hash(vec2(floor(x), row)));
        c = mix(brick, vec3(0.62, 0.60, 0.55), clamp(mortar, 0.0, 1.0));
    }
    return c;
}
float sunlit() {
    vec3 s = vShadow;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    // One lookup: the map's linear filter compares the four nearest texels.
    float lit = texture(uShadowMap, vec3(s.xy, s.z - 0.002));
    // Shadows fade out toward the map's edge rather than end on a line.
    vec2 off = abs(s.xy - 0.5) * 2.0;
    return mix(lit, 1.0, smoothstep(0.8, 1.0, max(off.x, off.y)));
}
void main() {
    if (vGlow > 0.5) {
        fragColour = vColour;
        return;
    }
    vec3 n = normalize(vNormal);
    int surface = clamp(int(vSurface + 0.5), 0, SURFACE_KINDS - 1);
    vec2 q = planeOf(vWorld, n);
    vec3 base = detail(surface, vColour.rgb, q);
    // Two-metre squares on plain level ground, so distance and movement read on a bare floor.
    if (surface == 0) base *= mix(1.0, 0.93, mod(floor(q.x * 0.5) + floor(q.y * 0.5), 2.0) * step(0.9, n.y));
    float facing = dot(n, -uSunDirection);
    float sun = max(facing, 0.0) * (facing > 0.0 ? sunlit() : 1.0);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uSunColour * sun * 0.8;
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uLightPosition[i].xyz - vWorld;
        float d = length(toLight);
        float reach = clamp(1.0 - d / uLightPosition[i].w, 0.0, 1.0);
        light += uLightColour[i].rgb * uLightColour[i].a * reach * reach * max(dot(n, toLight / max(d, 0.001)), 0.0);
    }
    vec3 lit = base * light;
    vec3 toEye = uEye - vWorld;
    float eyeDistance = length(toEye);
    // Shiny surfaces catch the sun.
    if (surface == 4 || surface == 10 || surface == 11) {
        vec3 h = normalize(toEye / max(eyeDistance, 0.001) - uSunDirection);
        // The 40th power by squaring: cheaper than pow's logarithm on a software renderer.
        float x = max(dot(n, h), 0.0), x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x32 = x8 * x8 * x8 * x8;
        lit += uSunColour * (x32 * x8) * 0.35 * sun;
    }
    float fog = clamp((eyeDistance - uFog.x) * uFog.y, 0.0, 1.0);
    fragColour = vec4(mix(lit, uFogColour, fog), vColour.a);
}
)";

// clang-format off
const std::array<float, kSurfaceKinds * 4> kSurfaceDetail = {
    0.0f,  0.0f,  1.0f,  0.0f,   3.0f,  3.0f,  0.86f, 0.2f,   0.0f,  0.0f,  1.0f,  0.0f,
    1.5f,  6.0f,  0.82f, 0.18f,  2.0f,  40.0f, 0.9f,  0.1f,   8.0f,  8.0f,  0.92f, 0.08f,
    1.7f,  1.7f,  0.75f, 0.4f,   2.3f,  2.3f,  0.9f,  0.14f,  40.0f, 40.0f, 0.9f,  0.1f,
    12.0f, 12.0f, 0.96f, 0.04f,  1.7f,  1.7f,  0.9f,  0.2f,   0.0f,  0.0f,  1.0f,  0.0f};
// clang-format on

std::string worldFragmentSource(int pointLights) {
    // The define must precede the body, whose #ifndef would otherwise settle on 4; glslPrefix
    // still goes in front of the result. `pointLights` must lie within 0 to 4, the length of the
    // light arrays: 2 lights the world with entries 0 and 1, and 0 skips the loop. A light's w is
    // its range and must not be 0. With a range of 8, a point 4 away has a reach of 0.5 and gets
    // 0.25 of the light before the angle is counted.
    return "#define POINT_LIGHTS " + std::to_string(pointLights) + "\n" + kWorldFragmentBody;
}

// The shadow pass keeps depth only.
const char* const kShadowFragmentBody = R"(
void main() {}
)";

// Drawn after the opaque world at the far plane, so it shades only the
// pixels nothing covers. A view ray is linear across the screen, so the
// vertices carry it and each pixel only normalises it.
const char* const kSkyVertexBody = R"(
// The camera's right, up and forward in world space, scaled by the half extents of the view.
uniform mat3 uViewRays;
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vRay = uViewRays * vec3(p, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The upward component of the ray picks the blend. At 0.25 the square root gives 0.5, halfway from
// horizon to zenith; at -0.1 the ground is already 0.6 of the mix, and from about -0.17 down it is
// all ground. uSunDirection points from the sun into the world, hence the minus, and must have
// unit length for the dot product to be a cosine. The smoothstep then draws a full disc within
// about 2.6 degrees of the sun and fades it out by about 4.
const char* const kSkyFragmentBody = R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColour;
uniform vec3 uSunDirection;
out vec4 fragColour;
void main() {
    vec3 dir = normalize(vRay);
    // From the horizon up to the zenith along a square root (pow's logarithm
    // costs a software renderer dearly), or down to the ground quickly: one
    // mix, since both sides of a choice are worked out for every pixel.
    bool up = dir.y >= 0.0;
    vec3 c = mix(uHorizon, up ? uZenith : uGround, up ? sqrt(max(dir.y, 0.0)) : min(1.0, -dir.y * 6.0));
    float sun = dot(dir, -uSunDirection);
    c = mix(c, uSunColour, smoothstep(0.9975, 0.999, sun));
    fragColour = vec4(c, 1.0);
}
)";

// Positions come in pixels from the top left with y down, while clip space runs from -1 to 1 with
// y up, so y is turned over. In a viewport of 1280 x 720 the point (320, 180) becomes (-0.5, 0.5),
// and (0, 0) becomes the corner (-1, 1). uViewport must be the size the quads were laid out for,
// and neither side may be 0.
const char* const kUiVertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

// The atlas's red channel is coverage: it scales the alpha and leaves the colour alone, so an
// alpha of 0.8 at a glyph edge of 0.5 comes out as 0.4. The colour is not multiplied by alpha
// here, so blending has to do that with the source alpha. Every quad samples the atlas, so one
// meant to be solid must point its coordinates at a spot where red is 1.
const char* const kUiFragmentBody = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uAtlas;
out vec4 fragColour;
void main() {
    fragColour = vec4(vColour.rgb, vColour.a * texture(uAtlas, vUv).r);
}
)";

}  // namespace render
