/*
 * Runs one frame from scene to draw calls: the readers fill the world and UI lists, the front end
 * turns them into the packet, and the back end executes it. The lists, packet and counts stay in
 * members until the next draw, so callers can inspect the last frame.
 */
#include "render/renderer.h"

#include <algorithm>

namespace render {

std::unique_ptr<Renderer> Renderer::create(std::string& why) {
    std::unique_ptr<Renderer> r(new Renderer);
    r->atlas_ = FontAtlas::create(why);
    if (!r->atlas_) return nullptr;
    r->backEnd_ = Backend::create(why);
    if (!r->backEnd_) return nullptr;
    // The front end is built on the atlas, so the atlas must exist first; being declared earlier,
    // it also outlives the front end.
    r->frontEnd_ = std::make_unique<FrontEnd>(*r->atlas_);
    return r;
}

Renderer::~Renderer() = default;

void Renderer::draw(const engine::Scene& scene, int width, int height, double now) {
    // A minimised window can report a height of 0, which would divide by zero in the aspect.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    world_ = reader_.read(scene, aspect, now);
    ui_ = readUi(scene, width, height);
    frontEnd_->build(world_, ui_, width, height, packet_);
    stats_ = {};
    stats_.instances = world_.instanceCount();
    stats_.uiQuads = packet_.uiQuads;
    stats_.glyphs = packet_.glyphs;
    stats_.lights = static_cast<int>(packet_.lights.size());
    for (const PassDesc& pass : packet_.passes)
        if (pass.kind == PassKind::Translucent) stats_.translucent += static_cast<int>(pass.itemCount);
    stats_.drawCalls = backEnd_->execute(packet_);
}

}  // namespace render
