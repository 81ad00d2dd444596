/*
 * Puts a figure's animator into the state named by `clip`, then keeps it going: walkers and
 * runners are moved each frame and an aiming figure is made to fire at intervals. start() sets the
 * animator up once, so changing `clip` later affects the movement and firing in update() but not
 * those parameters.
 */
#include "game/menus/figureshowcase.h"

#include "engine/animation/animator.h"
#include "engine/math/quat.h"
#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"

const engine::FieldTable& FigureShowcase::publishedFields() {
    using C = FigureShowcase;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, clip),
        FPS_FIELD(C, pace),
        FPS_FIELD(C, span),
        FPS_FIELD(C, fireEvery),
    });
    return table;
}

void FigureShowcase::start() {
    auto* a = getComponent<engine::Animator>();
    if (!a) return;
    a->setBool("crouch", clip == "crouch");
    a->setBool("dead", clip == "death");
    a->setBool("moving", clip == "walk" || clip == "run");
    if (clip == "aim") a->play("aim");
}

void FigureShowcase::update() {
    const float dt = engine::Time::deltaTime();
    // A span of 0 or less keeps the figure striding on the spot.
    if ((clip == "walk" || clip == "run") && span > 0) {
        // Out along its forward, and at the end of the span it turns about and comes back.
        transform().setPosition(transform().position() + transform().forward() * (pace * dt));
        along_ += pace * dt;
        if (along_ >= span) {
            // Any overshoot is dropped, so the way back is measured from where the figure turned.
            along_ = 0;
            transform().setRotation(engine::Quat::euler(0, 180, 0) * transform().rotation());
        }
    }
    if (clip == "aim") {
        sinceShot_ += dt;
        if (sinceShot_ >= fireEvery) {
            sinceShot_ = 0;
            if (auto* a = getComponent<engine::Animator>()) a->setTrigger("fire");
        }
    }
}
