/*
 * Builds the chevron once at start from separate square images, then hands it to a fade and a
 * delayed destroy of equal length. The squares must exist before the fade is started, as it
 * reaches only the graphics found at that moment.
 */
#include "game/player/hitdirectionarrow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/objects/sceneobject.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/uifields.h"

namespace {
constexpr float kDegToRad = 3.14159265f / 180.0f;
}

const engine::FieldTable& HitDirectionArrow::publishedFields() {
    using C = HitDirectionArrow;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, lifetime),
        FPS_FIELD(C, radius),
        FPS_FIELD(C, dotSize),
        FPS_FIELD(C, spacing),
        FPS_FIELD(C, wingDots),
        FPS_FIELD(C, colour),
    });
    return table;
}

engine::Vec2 HitDirectionArrow::pointing(float rollDegrees) {
    // Down, turned anticlockwise on the screen by the roll.
    const float a = rollDegrees * kDegToRad;
    // A roll of 0 gives (0, -1), straight down; 90 gives (1, 0), to the right; 180 gives (0, 1),
    // up.
    return {std::sin(a), -std::cos(a)};
}

void HitDirectionArrow::start() {
    const engine::Vec2 d = pointing(transform().localEulerAngles().z);
    // The pointing direction turned by a quarter, used to spread the wings to both sides.
    const engine::Vec2 across{-d.y, d.x};
    auto dot = [&](const std::string& name, engine::Vec2 at) {
        engine::SceneObject* o = engine::createObject(name, &transform());
        auto* rect = o->addComponent<engine::RectTransform>();
        rect->sizeDelta = {dotSize, dotSize};
        rect->setAnchoredPosition(at);
        o->addComponent<engine::Image>()->colour = colour;
    };
    const engine::Vec2 tip = d * radius;
    dot("Tip", tip);
    for (int i = 1; i <= std::clamp(wingDots, 0, 16); ++i) {
        // Each step goes equally far back and sideways, so the wings open at 45 degrees. Unturned
        // with the defaults, the tip is (0, -230) and the first pair sits at (13, -217) and (-13,
        // -217).
        const float k = spacing * static_cast<float>(i);
        dot("Wing " + std::to_string(i) + " left", tip - d * k + across * k);
        dot("Wing " + std::to_string(i) + " right", tip - d * k - across * k);
    }
    // Game time, so a paused game holds the arrows as it holds the fight.
    constexpr bool kIgnoreTimeScale = false;
    for (engine::Graphic* g : object().getComponentsInChildren<engine::Graphic>(true))
        g->fadeAlpha(0.0f, lifetime, kIgnoreTimeScale);
    engine::destroy(&object(), lifetime);
}
