// Draws a scene into the bound framebuffer: the sky, the world instanced by
// unit mesh (a handful of draw calls whatever the object count), the weapon
// camera's pass over it with its own field of view, then the UI canvases in
// one batch over the shared glyph atlas. Needs a current GL 3.3 core
// context. It reads the scene and never changes it.
#pragma once
#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/scene.h"
#include "render/fontatlas.h"
#include "render/uireader.h"
#include "render/worldreader.h"

namespace render {

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int uiQuads = 0;
    int glyphs = 0;
};

class Renderer {
public:
    static std::unique_ptr<Renderer> create(std::string& why);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // `now` is the game time, for effects that fade.
    void draw(const engine::Scene& scene, int width, int height, double now);

    const FrameStats& stats() const { return stats_; }
    // What the last frame read from the scene (tests project through its cameras).
    const WorldList& lastWorld() const { return world_; }
    const UiList& lastUi() const { return ui_; }

private:
    struct MeshBuffers {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
    };
    Renderer() = default;
    bool setUp(std::string& why);
    void drawSky(int width, int height);
    void drawInstances(const InstanceLists& lists, const CameraView& view);
    void drawUi(int width, int height, bool retried);
    void layoutText(const UiItem& item, std::vector<float>& out);
    void quadVertices(std::vector<float>& out, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                      float v1, const engine::Colour& c, const PixelRect& clip);

    struct WorldUniforms {
        GLint viewProjection = -1, eye = -1, sunDirection = -1, sunColour = -1, skyAmbient = -1, groundAmbient = -1,
              ambient = -1, fogColour = -1, fog = -1;
    };
    struct SkyUniforms {
        GLint viewRays = -1, zenith = -1, horizon = -1, ground = -1, sunColour = -1, sunDirection = -1;
    };
    struct UiUniforms {
        GLint atlas = -1, viewport = -1;
    };

    GLuint worldProgram_ = 0, skyProgram_ = 0, uiProgram_ = 0;
    WorldUniforms worldUniforms_;
    SkyUniforms skyUniforms_;
    UiUniforms uiUniforms_;
    GLuint skyVao_ = 0, uiVao_ = 0, uiBuffer_ = 0, atlasTexture_ = 0;
    std::array<MeshBuffers, kMeshCount> meshes_{};
    std::unique_ptr<FontAtlas> atlas_;
    WorldReader reader_;
    WorldList world_;
    UiList ui_;
    FrameStats stats_;
    std::vector<float> instanceData_;
    std::vector<float> uiVertices_;
};

}  // namespace render
