/*
 * Turns hit and kill events into short on-screen displays. The listeners set up in awake and the
 * operations registered by the constructor start the same sequences, and each of these ends in
 * showFor, which activates an object, waits and deactivates it. Sequences run independently and
 * keep no record of one another, so displays can overlap.
 */
#include "game/campaign/killeffects.h"

#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/rand/rand.h"
#include "game/core/gameevents.h"
#include "game/core/showobject.h"

using namespace engine;

namespace {

constexpr double kShownSeconds = 2.0;
constexpr int kDoubleBanner = 0;
constexpr int kTripleBanner = 1;
// The kill streak counts at which a kill shows the double and the triple banner.
constexpr int kDoubleKillStreak = 2;
constexpr int kTripleKillStreak = 3;

}  // namespace

const engine::FieldTable& KillEffects::publishedFields() {
    using C = KillEffects;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<KillEffects>()},
        FPS_FIELD(C, killText),
        FPS_FIELD(C, DoubleEffect),
        {"appricationObject", &C::hitConfirmationObject},
        FPS_FIELD(C, randomKillingSound),
    });
    return table;
}

KillEffects::KillEffects() {
    engine::Shared::set(this);

    // Operations start their sequence directly, without the shared-instance, bullet or streak
    // checks that the event listeners make.
    operation("AppricationObject", [this](const Value&) { startSequence(hitConfirmation()); });
    operation("AppricationDoubleObject", [this](const Value&) { startSequence(doubleKillBanner()); });
    operation("AppricationTripleObject", [this](const Value&) { startSequence(tripleKillBanner()); });
    operation("RandomKillingSoundPlay", [this](const Value&) { startSequence(RandomKillingSoundPlay()); });
}

void KillEffects::awake() {
    // The shared instance (the last one created) serves the scene.
    GameEvents& events = GameEvents::current();
    events.enemyHit.listen(*this, [this](const EnemyHit&) {
        if (engine::Shared::is(this)) startSequence(hitConfirmation());
    });
    events.enemyKilled.listen(*this, [this](const EnemyKill& kill) {
        if (!engine::Shared::is(this) || !kill.byBullet) return;
        // The match is exact: a streak of 2 shows entry 0, 3 shows entry 1, and 4 or more shows no
        // banner.
        if (kill.streak == kDoubleKillStreak) startSequence(doubleKillBanner());
        if (kill.streak == kTripleKillStreak) startSequence(tripleKillBanner());
    });
    events.playerRespawning.listen(*this, [this](const PlayerDeath&) {
        if (!engine::Shared::is(this)) return;
        // Sequences already waiting are not stopped; when their time runs out they just deactivate
        // an object that is already hidden.
        for (const auto& text : killText) show(text, false);
        for (const auto& banner : DoubleEffect) show(banner, false);
        show(hitConfirmationObject, false);
    });
}

Sequence KillEffects::hitConfirmation() {
    // The upper bound is exclusive, so three texts give 0, 1 or 2. With an empty list no index
    // passes the bounds check in showEntry, so nothing is shown.
    co_await showEntry(killText, Rand::range(0, static_cast<int>(killText.size())));
}

Sequence KillEffects::doubleKillBanner() { co_await showEntry(DoubleEffect, kDoubleBanner); }

Sequence KillEffects::tripleKillBanner() { co_await showEntry(DoubleEffect, kTripleBanner); }

Sequence KillEffects::RandomKillingSoundPlay() { co_await showFor(randomKillingSound); }

// A list shorter than the scene author meant shows nothing rather than
// reading past its end.
Sequence KillEffects::showEntry(const std::vector<Ref<SceneObject>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) co_return;
    co_await showFor(list[static_cast<size_t>(index)]);
}

// The target is taken by value: the list may be refilled while this waits.
Sequence KillEffects::showFor(Ref<SceneObject> target) {
    if (!target) co_return;
    target->setActive(true);
    co_await seconds(kShownSeconds);
    // Tested again because the object may have gone during the wait.
    if (target) target->setActive(false);
}
