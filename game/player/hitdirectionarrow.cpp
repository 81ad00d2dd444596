#include "game/player/hitdirectionarrow.h"

#include "engine/objects/sceneobject.h"
#include "engine/ui/graphic.h"

HitDirectionArrow::HitDirectionArrow() { field("lifetime", lifetime); }

void HitDirectionArrow::start() {
    // Game time, so a paused game holds the arrows as it holds the fight.
    constexpr bool kIgnoreTimeScale = false;
    for (engine::Graphic* g : getComponents<engine::Graphic>()) g->fadeAlpha(0.0f, lifetime, kIgnoreTimeScale);
    engine::destroy(&object(), lifetime);
}
