// What the guns leave in the air (the launcher's visible projectiles, cases,
// grenades, bolts, rockets) never stands between the player's eye and what
// the player shoots at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/rigidbody.h"
#include "game/player/raycastfire.h"
#include "game/weapons/projectileparticles.h"
#include "game/weapons/weaponfixture.h"
#include "scenes/effecttemplates.h"

using namespace engine;

namespace {

class EffectCopies : public weapontest::WeaponTest {};

TEST_F(EffectCopies, NoProjectileCopyInFrontOfTheBarrelStopsTheShot) {
    RaycastFire& fire = *engine::Shared::get<RaycastFire>();
    fire.inaccuracy = 0.0f;
    Transform& eye = fire.transform();
    fire.currentmuzzle = &eye;
    // A wall 10 units down the aim line.
    SceneObject* wall = playertest::box({-5, -5, -0.5f}, {5, 5, 0.5f}, "Wall");
    wall->transform().setPosition(eye.position() + eye.forward() * 10.0f);

    std::vector<Template> copies;
    for (const ProjectileKind& kind : engine::Shared::get<ProjectileParticles>()->bombList)
        copies.push_back(kind.bombPrefab);
    ASSERT_FALSE(copies.empty()) << "the scene's launcher has its kinds";
    for (const Template* t : {&effecttemplates::spentCase(), &effecttemplates::thrownGrenade(),
                              &effecttemplates::bolt(), &effecttemplates::rocket()})
        copies.push_back(*t);

    for (const Template& t : copies) {
        SCOPED_TRACE(t.name());
        // Half a unit in front of the eye, right on the aim line, held there.
        SceneObject* copy = instantiate(t, eye.position() + eye.forward() * 0.5f, eye.rotation());
        if (auto* rb = copy->getComponentInChildren<Rigidbody>()) rb->setKinematic(true);
        g.frame();
        const int marks = wall->transform().childCount();
        fire.firebullet();
        EXPECT_EQ(wall->transform().childCount(), marks + 1) << "the shot reaches the wall and marks it";
        destroy(copy);
        g.frame();
    }
}

}  // namespace
