// Draws a frame packet into the framebuffer bound when it is called, pass by
// pass as the packet describes them. It knows nothing of scenes: it turns
// runs of items that share a mesh into one instanced draw, streams the
// translucent items (already in back-to-front order) as one draw, and keeps
// its GPU objects behind the handles of render/gpu.h.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "render/framepacket.h"
#include "render/gpu.h"
#include "render/shadersource.h"

namespace render {

class Backend {
public:
    static std::unique_ptr<Backend> create(std::string& why);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // The draw calls it made.
    int execute(const FramePacket& packet);

private:
    Backend() = default;
    bool setUp(std::string& why);
    // Takes the world program for the packet's light count and sets its uniforms.
    void useWorld(const FramePacket& p, const PassView& view);
    void drawInstanced(const FramePacket& p, const PassDesc& pass);
    void drawStream(const FramePacket& p, const PassDesc& pass);
    void drawSky(const FramePacket& p);
    void drawUi(const FramePacket& p);

    struct MeshBuffers {
        GLuint vao = 0;
        BufferHandle vertices, indices;
        GLsizei indexCount = 0;
        std::vector<float> cpuVertices;  // for streaming translucent copies
        std::vector<std::uint16_t> cpuIndices;
    };
    struct WorldUniforms {
        GLint viewProjection = -1, eye = -1, sunDirection = -1, sunColour = -1, skyAmbient = -1, groundAmbient = -1,
              fogColour = -1, fog = -1, shadowMatrix = -1, shadowMap = -1, lightPosition = -1, lightColour = -1;
    };
    struct WorldProgram {
        ProgramHandle program;
        WorldUniforms uniforms;
    };
    struct SkyUniforms {
        GLint viewRays = -1, zenith = -1, horizon = -1, ground = -1, sunColour = -1, sunDirection = -1;
    };

    // One world program for each number of point lights, none to the most.
    std::array<WorldProgram, kMaxPointLights + 1> worlds_{};
    ProgramHandle shadow_, sky_, ui_;
    GLint shadowViewProjection_ = -1;
    SkyUniforms skyUniforms_;
    GLint uiAtlas_ = -1, uiViewport_ = -1;
    std::array<MeshBuffers, kDrawnMeshCount> meshes_{};
    BufferHandle instances_, stream_, uiBuffer_;
    GLuint streamVao_ = 0, skyVao_ = 0, uiVao_ = 0;
    TextureHandle atlas_;
    DepthTargetHandle shadowMap_;
    std::vector<float> instanceData_;
    std::vector<float> streamData_;
    int drawCalls_ = 0;
};

}  // namespace render
