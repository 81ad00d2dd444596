/*
 * Wraps the GL calls that make, fill and free buffers, textures, a depth target and programs, each
 * returned as a plain handle with no destructor. The owner must therefore release each one while
 * the context is current. Making or filling a buffer's or texture's contents changes the current
 * binding and leaves it so.
 */
#include "render/gpu.h"

#include "render/glprogram.h"
#include "render/shadersource.h"

namespace render::gpu {

namespace {

GlslDialect contextDialect() {
    // A GLES context (the browser's WebGL2, or a test's) takes the GLES
    // dialect; desktop GL takes 3.3. Asked of the current context each time:
    // one process may hold both kinds.
    return epoxy_is_desktop_gl() ? GlslDialect::Desktop330 : GlslDialect::Es300;
}

}  // namespace

BufferHandle makeBuffer() {
    BufferHandle b;
    glGenBuffers(1, &b.id);
    return b;
}

void fill(BufferHandle b, GLenum target, const void* data, std::size_t bytes, Use use) {
    glBindBuffer(target, b.id);
    // Allocates the store afresh, so the size may differ from call to call and draws already
    // issued keep the old data.
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, use == Use::Static ? GL_STATIC_DRAW : GL_STREAM_DRAW);
}

void release(BufferHandle& b) {
    if (b.id) glDeleteBuffers(1, &b.id);
    // Back to id 0, so releasing the same handle twice is harmless; copies of it still hold the
    // dead name.
    b = {};
}

TextureHandle makeR8Texture(int width, int height) {
    TextureHandle t{0, width, height};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void fillR8(const TextureHandle& t, const void* pixels) {
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Rows are packed without padding. At GL's default alignment of 4, a 5-pixel row would be read
    // as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Reads width times height bytes, so a 2048 by 2048 texture needs 4194304 of them.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RED, GL_UNSIGNED_BYTE, pixels);
}

void release(TextureHandle& t) {
    if (t.id) glDeleteTextures(1, &t.id);
    t = {};
}

DepthTargetHandle makeDepthTarget(int size, std::string& why) {
    DepthTargetHandle t;
    t.depth = {0, size, size};
    glGenTextures(1, &t.depth.id);
    glBindTexture(GL_TEXTURE_2D, t.depth.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now yields the result of a comparison, not the depth: 1 where the reference is at
    // or nearer than the stored depth, else 0, with values between where linear filtering mixes
    // neighbours.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth.id, 0);
    // With no colour attachment, drawing and reading colour are both turned off. The array form is
    // used because GLES has no glDrawBuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        why = "the shadow map's framebuffer is not complete";
        // Clears the handle as well, so the caller sees failure as a framebuffer of 0.
        release(t);
    }
    return t;
}

void release(DepthTargetHandle& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    release(t.depth);
    t = {};
}

ProgramHandle makeProgram(const char* vertexBody, const char* fragmentBody, std::string& why) {
    const std::string prefix = glslPrefix(contextDialect());
    const std::string vs = prefix + vertexBody, fs = prefix + fragmentBody;
    return {buildProgram(vs.c_str(), fs.c_str(), why)};
}

void release(ProgramHandle& p) {
    if (p.id) glDeleteProgram(p.id);
    p = {};
}

const void* floatOffset(std::size_t floats) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): that offset form is the GL API's
    return reinterpret_cast<const void*>(floats * sizeof(float));
}

}  // namespace render::gpu
