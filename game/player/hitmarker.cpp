/*
 * Creates the marker's squares once, hidden, and reuses them for each hit or kill event. An event
 * is graded into a strength, flash drops it if a stronger one is still showing, and layOut
 * otherwise moves, colours and fades the squares. `shown_` and `shownUntil_` are the only memory
 * between events.
 */
#include "game/player/hitmarker.h"

#include <string>

#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "game/core/gameevents.h"

namespace {
// The four ticks run out from the middle along the diagonals.
constexpr float kWays[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
}  // namespace

const engine::FieldTable& HitMarker::publishedFields() {
    using C = HitMarker;
    static const engine::FieldTable table = engine::publish<C>({
        {"hitSpread", [](C& c) { return &c.hit.spread; }},
        {"hitDotSize", [](C& c) { return &c.hit.dotSize; }},
        {"hitSeconds", [](C& c) { return &c.hit.seconds; }},
        {"killSpread", [](C& c) { return &c.kill.spread; }},
        {"killDotSize", [](C& c) { return &c.kill.dotSize; }},
        {"killSeconds", [](C& c) { return &c.kill.seconds; }},
        {"headShotSpread", [](C& c) { return &c.headShot.spread; }},
        {"headShotDotSize", [](C& c) { return &c.headShot.dotSize; }},
        {"headShotSeconds", [](C& c) { return &c.headShot.seconds; }},
    });
    return table;
}

void HitMarker::awake() {
    for (size_t i = 0; i < kDots; ++i) {
        engine::SceneObject* o = engine::createObject("Tick " + std::to_string(i), &transform());
        o->addComponent<engine::RectTransform>();
        auto* image = o->addComponent<engine::Image>();
        // Hidden until a hit: drawn, but see-through.
        image->fadeAlpha(0, 0);
        dots_[i] = image;
    }
    GameEvents& events = GameEvents::current();
    events.enemyHit.listen(*this, [this](const EnemyHit&) { flash(Strength::Hit); });
    // The head-shot look follows the bullets' head shots, as the head-shot count does.
    events.enemyKilled.listen(*this, [this](const EnemyKill& k) {
        // The head-shot look needs both conditions; a head shot on record that no bullet made
        // shows the plain kill look.
        flash(k.byBullet && k.record.headShot ? Strength::HeadShot : Strength::Kill);
    });
}

const HitMarker::Look& HitMarker::look(Strength strength) const {
    if (strength == Strength::HeadShot) return headShot;
    if (strength == Strength::Kill) return kill;
    return hit;
}

// When the time is up the strength reads as None, so even a plain hit can show again after a kill.
HitMarker::Strength HitMarker::showing() const { return engine::Time::time() < shownUntil_ ? shown_ : Strength::None; }

void HitMarker::flash(Strength strength) {
    // The comparison relies on the order of the Strength values. An equal strength passes and
    // restarts the marker, so rapid hits keep it lit.
    if (strength == Strength::None || showing() > strength) return;
    const Look& l = look(strength);
    shown_ = strength;
    shownUntil_ = engine::Time::time() + l.seconds;
    layOut(l);
}

void HitMarker::layOut(const Look& l) {
    // Game time, so a paused game holds the marker as it holds the fight.
    constexpr bool kIgnoreTimeScale = false;
    for (size_t t = 0; t < 4; ++t)
        for (size_t d = 0; d < kDotsPerTick; ++d) {
            // The array is filled tick by tick: all squares of one diagonal, then those of the
            // next.
            engine::Image* image = dots_[t * kDotsPerTick + d].get();
            if (!image) continue;
            // Squares step outwards by 0.8 of their size, so neighbours overlap. With a spread of
            // 10 and a size of 5 they sit at 10, 14, 18 and so on along both axes.
            const float out = l.spread + l.dotSize * 0.8f * static_cast<float>(d);
            auto* rect = image->getComponent<engine::RectTransform>();
            rect->sizeDelta = {l.dotSize, l.dotSize};
            rect->setAnchoredPosition({kWays[t][0] * out, kWays[t][1] * out});
            image->colour = l.colour;
            // Alpha jumps to full before the fade begins; otherwise a repeated hit would start
            // from the half-faded value of the last one.
            image->fadeAlpha(1, 0, kIgnoreTimeScale);
            image->fadeAlpha(0, l.seconds, kIgnoreTimeScale);
        }
}
