// Draws a scene into the bound framebuffer in three steps: the world reader
// reads the render world and the UI reader the canvases, the front end turns
// both into one frame packet of sort-keyed draw items and passes, and the
// back end draws the packet (a bounded number of draw calls whatever the
// object count). Needs a current GL 3.3 core or GLES 3.0 context. It reads
// the scene and never changes it.
#pragma once
#include <memory>
#include <string>

#include "engine/objects/scene.h"
#include "render/backend.h"
#include "render/fontatlas.h"
#include "render/framepacket.h"
#include "render/frontend.h"
#include "render/uireader.h"
#include "render/worldreader.h"

namespace render {

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int uiQuads = 0;
    int glyphs = 0;
    int lights = 0;
    int translucent = 0;  // instances drawn blended, back to front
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
    const FramePacket& lastPacket() const { return packet_; }

private:
    Renderer() = default;

    std::unique_ptr<FontAtlas> atlas_;
    std::unique_ptr<FrontEnd> frontEnd_;
    std::unique_ptr<Backend> backEnd_;
    WorldReader reader_;
    WorldList world_;
    UiList ui_;
    FramePacket packet_;
    FrameStats stats_;
};

}  // namespace render
