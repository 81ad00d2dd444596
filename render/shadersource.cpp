#include "render/shadersource.h"

namespace render {

std::string glslPrefix(GlslDialect dialect) {
    if (dialect == GlslDialect::Es300)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    return "#version 330 core\n";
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
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColour;
out vec2 vUv;
out float vGlow;
out float vSurface;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The models are rotations times scales, so the normal matrix (the
    // inverse transpose) is the model over each axis's squared scale: no
    // matrix inverse per vertex.
    vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-12)));
    vColour = aColour;
    vGlow = aGlow;
    vSurface = aSurface;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Surfaces (render/looks.h): 0 plain, 1 concrete, 2 brick, 3 wood, 4 metal,
// 5 painted metal, 6 grass, 7 sand, 8 cloth, 9 skin, 10 water, 11 glass.
// The detail is drawn in world metres on the plane the surface faces, so a
// long wall and a small crate of one material share its scale.
const char* const kWorldFragmentBody = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColour;
in vec2 vUv;
in float vGlow;
in float vSurface;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uAmbient;
uniform vec3 uFogColour;
uniform vec2 uFog;
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
uniform int uLightCount;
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
    if (s == 1) return base * (0.86 + 0.2 * noise(q * 3.0));
    if (s == 2) {
        float row = floor(q.y / 0.25);
        float x = q.x / 0.5 + 0.5 * mod(row, 2.0);
        float mortar = step(0.92, fract(q.y / 0.25)) + step(0.95, fract(x));
        vec3 brick = base * (0.85 + 0.2 * hash(vec2(floor(x), row)));
        return mix(brick, vec3(0.62, 0.60, 0.55), clamp(mortar, 0.0, 1.0));
    }
    if (s == 3) return base * (0.82 + 0.18 * sin(q.x * 30.0 + noise(q * vec2(1.5, 6.0)) * 6.0));
    if (s == 4) return base * (0.9 + 0.1 * noise(q * vec2(2.0, 40.0)));
    if (s == 5) {
        vec2 panel = fract(q);
        float seam = step(0.97, max(panel.x, panel.y));
        return base * (0.92 + 0.08 * noise(q * 8.0)) * (1.0 - 0.35 * seam);
    }
    if (s == 6) return base * (0.75 + 0.4 * noise(q * 1.7));
    if (s == 7) return base * (0.9 + 0.14 * noise(q * 2.3));
    if (s == 8) return base * (0.9 + 0.1 * noise(vUv * 40.0));
    if (s == 9) return base * (0.96 + 0.04 * noise(vUv * 12.0));
    if (s == 10) return base * (0.9 + 0.2 * noise(q * 1.7));
    return base;
}
float sunlit(vec3 n) {
    vec4 s = uShadowMatrix * vec4(vWorld + n * 0.04, 1.0);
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
    int surface = int(vSurface + 0.5);
    vec2 q = planeOf(vWorld, n);
    vec3 base = detail(surface, vColour.rgb, q);
    // Two-metre squares on plain level ground, so distance and movement read on a bare floor.
    if (surface == 0) base *= mix(1.0, 0.93, mod(floor(q.x * 0.5) + floor(q.y * 0.5), 2.0) * step(0.9, n.y));
    float facing = dot(n, -uSunDirection);
    float sun = max(facing, 0.0) * (facing > 0.0 ? sunlit(n) : 1.0);
    vec3 sky = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 light = mix(vec3(1.0), sky, 0.3) * uAmbient + uSunColour * sun * 0.8;
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        vec3 toLight = uLightPosition[i].xyz - vWorld;
        float d = length(toLight);
        float reach = clamp(1.0 - d / uLightPosition[i].w, 0.0, 1.0);
        light += uLightColour[i].rgb * uLightColour[i].a * reach * reach * max(dot(n, toLight / max(d, 0.001)), 0.0);
    }
    vec3 lit = base * light;
    // Shiny surfaces catch the sun.
    if (surface == 4 || surface == 10 || surface == 11) {
        vec3 h = normalize(normalize(uEye - vWorld) - uSunDirection);
        lit += uSunColour * pow(max(dot(n, h), 0.0), 40.0) * 0.35 * sun;
    }
    float d = distance(vWorld, uEye);
    float fog = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColour = vec4(mix(lit, uFogColour, fog), vColour.a);
}
)";

// The shadow pass keeps depth only.
const char* const kShadowFragmentBody = R"(
void main() {}
)";

// Drawn after the opaque world at the far plane, so it shades only the
// pixels nothing covers.
const char* const kSkyVertexBody = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragmentBody = R"(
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

const char* const kUiVertexBody = R"(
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

const char* const kUiFragmentBody = R"(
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

}  // namespace render
