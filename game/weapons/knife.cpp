/*
 * Turns a press into the base class's melee sequence, then moves the knife by the retract flag,
 * which also sets whether a later press may strike.
 */
#include "game/weapons/knife.h"
#include "game/core/controlnames.h"

#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "game/player/weaponselector.h"

using namespace engine;

Knife::Knife() { currentammo = clipSize = ammo = 0; }

void Knife::start() {
    hipTargets();
    onstart();
}

// The knife has no reserve to hand the selector: it only finds it.
void Knife::onstart() {
    stopSounds();
    if (!inventory && player) inventory = player->getComponent<WeaponSelector>();
    showCrosshair(false);
    drawCommon(1.0f);
    showCrosshair(true);
}

void Knife::update() {
    step = speed * Time::deltaTime();
    easeFieldsOfView();
    writeClipToSelector();
    grenadeStep(true);
    if ((fireHeld() || held(controlnames::kMelee)) && !clipPlaying() && canfire) startSequence(setMelee());
    if (retract) {
        canfire = false;
        // Pulling back goes at twice the rate of the return: with speed 1 and a 0.02 s frame, 0.04
        // units against 0.02.
        moveTowards(retractPos, 2 * step);
    } else {
        canfire = true;
        moveTowards(normalposition, step);
    }
    hipTargets();
}
