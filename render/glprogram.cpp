#include "render/glprogram.h"

#include <string>
#include <string_view>

namespace render {

namespace {

// The shaders are written once, for GL 3.3 core; OpenGL ES 3.0 (WebGL2) takes the same
// bodies under its own version line and default precisions.
constexpr std::string_view kDesktopVersion = "#version 330 core\n";
constexpr std::string_view kEsPrefix = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#if defined(__EMSCRIPTEN__)
constexpr bool kEs = true;
#else
constexpr bool kEs = false;
#endif

std::string forThisGl(std::string_view source) {
    if (!kEs || !source.starts_with(kDesktopVersion)) return std::string(source);
    return std::string(kEsPrefix) + std::string(source.substr(kDesktopVersion.size()));
}

GLuint compile(GLenum type, const char* source, std::string& why) {
    GLuint s = glCreateShader(type);
    const std::string text = forThisGl(source);
    const char* code = text.c_str();
    glShaderSource(s, 1, &code, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        why = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& why) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, why);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, why);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        why = std::string("shader program does not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace render
