// A thrown grenade: a small rigid body that flies and rolls where the throw
// sends it and, when its fuse burns down, leaves an explosion (an object
// carrying explosionForce) where it lies and removes itself. The explosion's
// hits are credited to `attacker` (the arm that threw it sets it).
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/template.h"
#include "engine/sequences/sequence.h"
#include "packages/enemyai/attackerrecord.h"
#include "packages/enemyai/hitrecord.h"

class ThrownGrenade : public engine::Component {
    FPS_COMPONENT(ThrownGrenade)
public:
    static const engine::FieldTable& publishedFields();

    void awake() override;
    engine::Sequence burn();

    float fuse = 2.5f;
    engine::Template explosion;
    enemyai::AttackerRecordPtr attacker;
    // A hand grenade is no weapon of the table.
    int weapon = enemyai::HitRecord::kNoWeapon;
};
