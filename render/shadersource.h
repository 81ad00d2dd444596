// The renderer's GLSL, written once for desktop GL 3.3 and for GLES 3.0 /
// WebGL2: each source is the shared body under a small prefix that names the
// dialect, so nothing in a body may use what only one of them has.
#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace render {

enum class GlslDialect { Desktop330, Es300 };

// The prefix for `dialect`: its version line, and default precisions for GLES.
std::string glslPrefix(GlslDialect dialect);

// The shared bodies.
extern const char* const kWorldVertexBody;
extern const char* const kWorldFragmentBody;
extern const char* const kShadowFragmentBody;
// The world's fragment body for a draw lit by `pointLights` point lights.
std::string worldFragmentSource(int pointLights);
extern const char* const kSkyVertexBody;
extern const char* const kSkyFragmentBody;
extern const char* const kUiVertexBody;
extern const char* const kUiFragmentBody;

// The world's surfaces (render/looks.h), plain to glass.
inline constexpr std::size_t kSurfaceKinds = 12;
// Per surface: the noise's scale across and along its plane, then the mean
// shade and its swing. One noise serves every surface: the software renderer
// runs each branch of a shader for every pixel, so a table row beats a branch
// per surface. The world programs read it as the uniform array "uDetail".
extern const std::array<float, kSurfaceKinds * 4> kSurfaceDetail;

// How many point lights one draw is lit by, at most.
inline constexpr int kMaxPointLights = 4;

}  // namespace render
