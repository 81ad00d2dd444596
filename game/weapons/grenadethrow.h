// The player's grenade-throwing arm. A gun sends it "throwstuff" when the
// player throws: the arm plays its throw clip (whose length the gun waits
// out), lets a grenade go part-way through it and takes the grenade from the
// weapon selector's count. The thrown grenade carries its own fuse.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/objects/template.h"
#include "engine/sequences/sequence.h"

namespace engine {
class ClipPlayer;
class Transform;
}  // namespace engine
class WeaponSelector;

class GrenadeThrow : public engine::Component {
    FPS_COMPONENT(GrenadeThrow)
public:
    GrenadeThrow();
    static const engine::FieldTable& publishedFields();

    void awake() override;

    void throwstuff();
    engine::Sequence letGo(float after);

    // Template of the thrown grenade (a ThrownGrenade).
    engine::Template grenade;
    // Where the grenade leaves the hand; its forward is the throw.
    engine::Ref<engine::Transform> throwPoint;
    // Speed of the grenade as it leaves the hand, units per second.
    float throwSpeed = 14.0f;
    // Share of the throw clip played when the hand opens.
    float releaseAt = 0.5f;
    engine::Ref<engine::ClipPlayer> clips{"GrenadeThrow.clips"};
    engine::Ref<WeaponSelector> inventory{"GrenadeThrow.inventory"};
};
