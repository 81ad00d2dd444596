#include "engine/ui/modaloverlay.h"

#include "engine/loop/engine.h"

namespace engine {

namespace {
// How many overlays of the running game are shown now.
struct ShownOverlays : EngineSystem {
    explicit ShownOverlays(Engine&) {}
    int count = 0;
};

ShownOverlays* shownOverlays() {
    Engine* e = Engine::running();
    return e ? &e->system<ShownOverlays>() : nullptr;
}
}  // namespace

void ModalOverlay::onEnable() {
    if (auto* s = shownOverlays()) ++s->count;
}

void ModalOverlay::onDisable() {
    if (auto* s = shownOverlays()) --s->count;
}

bool ModalOverlay::anyShown() {
    const auto* s = shownOverlays();
    return s && s->count > 0;
}

}  // namespace engine
