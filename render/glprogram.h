// Building the renderer's shader programs from their GLSL sources.
#pragma once
#include <epoxy/gl.h>

#include <string>

namespace render {

// Compiles and links; 0 with the compiler's message in `why` on failure.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& why);

}  // namespace render
