#include "game/weapons/knife.h"

#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "game/player/weaponselector.h"

using namespace engine;

knife::knife() {
    currentammo = clipSize = ammo = 0;
    publishShared(false);
}

void knife::start() {
    hipTargets();
    onstart();
}

// The knife has no reserve to hand the selector: it only finds it.
void knife::onstart() {
    stopSounds();
    if (!inventory && player) inventory = player->getComponent<WeaponSelector>();
    showCrosshair(false);
    drawCommon(1.0f);
    showCrosshair(true);
}

void knife::update() {
    step = speed * Time::deltaTime();
    easeFieldsOfView();
    writeClipToSelector();
    grenadeStep(true);
    if ((fireHeld() || held(kMelee)) && !clipPlaying() && canfire) startSequence(setMelee());
    if (retract) {
        canfire = false;
        moveTowards(retractPos, 2 * step);
    } else {
        canfire = true;
        moveTowards(normalposition, step);
    }
    hipTargets();
}
