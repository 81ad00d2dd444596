// Small helpers over raw GL objects: shader programs, and a counter of draw
// calls so a frame can report how many it made.
#pragma once
#include <epoxy/gl.h>

#include <string>

namespace render {

// Compiles and links; 0 with the compiler's message in `why` on failure.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& why);

}  // namespace render
