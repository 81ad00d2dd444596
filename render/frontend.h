// Turns the render world and the UI into one frame packet: every instance
// in view gets a draw item whose sort key orders its pass (opaque front to
// back by mesh, translucent back to front), the sun's shadow view is
// fitted over the play area in front of the eye, the nearest short-lived
// lights are picked, and the UI's text is laid out into glyph quads.
#pragma once
#include <vector>

#include "render/fontatlas.h"
#include "render/framepacket.h"
#include "render/uireader.h"
#include "render/worldreader.h"

namespace render {

// Half the side of the square the shadow map covers, in metres.
inline constexpr float kShadowHalfExtent = 45.0f;

class FrontEnd {
public:
    explicit FrontEnd(FontAtlas& atlas) : atlas_(atlas) {}

    void build(const WorldList& world, const UiList& ui, int width, int height, FramePacket& out);

private:
    void addWorld(const WorldList& world, FramePacket& out);
    void addUi(const WorldList& world, const UiList& ui, FramePacket& out, bool retried);
    void layoutText(const UiItem& item, FramePacket& out);

    FontAtlas& atlas_;
    // The translucent items of the pass being built, kept between frames.
    std::vector<DrawItem> translucent_;
};

}  // namespace render
