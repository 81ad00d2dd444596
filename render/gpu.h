// The thin layer between the back end and GL: plain handles to the GPU
// objects a frame uses (buffers, textures, programs, render targets), made
// and filled through calls that GL 3.3 and GLES 3.0 / WebGL2 both have.
#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <string>

namespace render {

struct BufferHandle {
    GLuint id = 0;
};
struct TextureHandle {
    GLuint id = 0;
    int width = 0;
    int height = 0;
};
struct ProgramHandle {
    GLuint id = 0;
};
// A framebuffer that keeps depth only (the shadow map).
struct DepthTargetHandle {
    GLuint framebuffer = 0;
    TextureHandle depth;
};

namespace gpu {

enum class Use { Static, Stream };

BufferHandle makeBuffer();
// Replaces the buffer's contents (`target` GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER; it stays bound).
void fill(BufferHandle b, GLenum target, const void* data, std::size_t bytes, Use use);
void release(BufferHandle& b);

// One 8-bit channel, linear filtering, clamped at the edges.
TextureHandle makeR8Texture(int width, int height);
void fillR8(const TextureHandle& t, const void* pixels);
void release(TextureHandle& t);

// A square depth texture that compares against a reference for shadow lookups.
DepthTargetHandle makeDepthTarget(int size, std::string& why);
void release(DepthTargetHandle& t);

// The prefix for the running context's dialect over each shared body; none
// (and the compiler's message in `why`) when it does not build.
ProgramHandle makeProgram(const char* vertexBody, const char* fragmentBody, std::string& why);
void release(ProgramHandle& p);

// The offset of `floats` floats into a bound buffer, in the pointer form GL takes.
const void* floatOffset(std::size_t floats);

}  // namespace gpu
}  // namespace render
