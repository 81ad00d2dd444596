/*
 * Works out, on each contact, the point of the ladder's line level with the player and writes it
 * to the PlayerController with the climbing direction and facing. The controller's own update
 * reads these values to pull the body to the line and move it along. Leaving the volume only
 * clears `climbladder`.
 */
#include "game/player/ladder.h"

#include "engine/objects/sceneobject.h"
#include "engine/physics/collider.h"
#include "game/player/playercontroller.h"
#include "game/player/playernames.h"
#include "game/player/playerrotate.h"

using namespace engine;
using playermotion::normalizeOrZero;

const engine::FieldTable& Ladder::publishedFields() {
    using C = Ladder;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, ladderTop),
        FPS_FIELD(C, ladderBottom),
        FPS_FIELD(C, direction),
        FPS_FIELD(C, myrotation),
        FPS_FIELD(C, ControllerY),
        FPS_FIELD(C, lengthDiagonal),
        FPS_FIELD(C, delta),
        FPS_FIELD(C, lengthB),
        FPS_FIELD(C, wantedX),
        FPS_FIELD(C, wantedZ),
        FPS_FIELD(C, wantedLadderposition),
        FPS_FIELD(C, test),
    });
    return table;
}

void Ladder::start() {
    // Rotation and direction are taken once here, while the two ends are read again on each
    // contact. Both ends must be set.
    myrotation = transform().rotation();
    direction = normalizeOrZero(ladderTop->position() - ladderBottom->position());
}

void Ladder::onTriggerStay(Collider& other) {
    if (!other.compareTag(playernames::kPlayerTag)) return;
    PlayerController* player = other.getComponent<PlayerController>();
    if (!player) return;
    test = true;
    const Vec3 top = ladderTop->position();
    const Vec3 bottom = ladderBottom->position();
    ControllerY = player->transform().position().y;
    delta = top - bottom;
    lengthDiagonal = Vec3{delta.x, 0, delta.z}.magnitude();
    lengthB = ControllerY - bottom.y;
    // An upright ladder has the same x and z at every height, so the bottom's serve and no share
    // is needed.
    if (lengthDiagonal == 0) {
        wantedX = bottom.x;
        wantedZ = bottom.z;
    } else {
        // How far up the ladder the player is, as a share of its rise.
        const float along = lengthB / delta.y;
        // With the bottom at the origin, `delta` (2, 4, 0) and the player at height 1, `along` is
        // 0.25 and x is 0.5. The share is not clamped, so beyond either end the line simply runs
        // on.
        wantedX = bottom.x + delta.x * along;
        wantedZ = bottom.z + delta.z * along;
    }
    // The height is the player's own, so the pull is sideways and does not work against the climb.
    wantedLadderposition = {wantedX, ControllerY, wantedZ};

    player->climbladder = true;
    player->climbdirection = direction;
    player->ladderposition = wantedLadderposition;
    player->ladderforward = -transform().forward();
    player->ladderRotation = myrotation;
    test = false;
}

void Ladder::onTriggerExit(Collider& other) {
    if (!other.compareTag(playernames::kPlayerTag)) return;
    if (PlayerController* player = other.getComponent<PlayerController>()) player->climbladder = false;
}
