/*
 * Sets off explosions in small scenes and checks who is hurt, who is pushed, which clip plays and
 * how long the object lasts. Targets have to be in the scene before instantiate, because the blast
 * acts during that call and its damage is read straight afterwards with no frame run. Pushes and
 * lifetime are read after running the game on. DamageProbe records the messages, and the small
 * builders place targets so that distance to the collider surface decides the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audiosource.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/boxcollider.h"
#include "engine/physics/layermask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spherecollider.h"
#include "engine/rand/rand.h"
#include "game/player/playerfixture.h"
#include "game/weapons/explosionforce.h"
#include "packages/enemyai/bodypart.h"
#include "packages/enemyai/characterdamage.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// Adds up the "Damage" messages its object receives.
class DamageProbe : public Component {
    FPS_COMPONENT(DamageProbe)
public:
    DamageProbe() {
        operation("Damage", [this](const Value& v) {
            total += v.asFloat();
            ++hits;
        });
    }
    float total = 0.0f;
    // Kept beside the total so that a test can tell a second blast from a larger one.
    int hits = 0;
};

// The explosion reorders its own clip list, so this shared list is const and explosion() takes a
// copy; each seed then starts again with boom0 in front.
const std::vector<AudioClip>& threeClips() {
    static const std::vector<AudioClip> clips{AudioClip("boom0", 1.0f), AudioClip("boom1", 1.0f),
                                              AudioClip("boom2", 1.0f)};
    return clips;
}

// An explosion with the default tuning; `setup` changes it before it acts.
Template explosion(std::vector<AudioClip> clips, Vec3 rotation = {}) {
    // Captured by value, since the lambda runs at instantiate, after explosion() has returned and
    // its parameters are gone.
    return Template("Explosion", [clips, rotation](SceneObject& root) {
        root.addComponent<AudioSource>()->playOnAwake = false;
        auto* e = root.addComponent<ExplosionForce>();
        e->explodeSounds = clips;
        e->myrotation = rotation;
    });
}

// Reach is measured to the surface of the 0.5 sphere: with a blast radius of 5, a probe 5.3 away
// is hit (5.3 - 0.5 = 4.8) and one 7 away is not (6.5).
SceneObject* probeAt(const std::string& name, Vec3 position) {
    SceneObject* o = createObject(name);
    o->transform().setPosition(position);
    o->addComponent<SphereCollider>()->setRadius(0.5f);
    o->addComponent<DamageProbe>();
    return o;
}

SceneObject* bodyAt(Vec3 position) {
    SceneObject* o = probeAt("Crate", position);
    // Without gravity the velocity read later comes from the blast alone, which the comparison of
    // two powers depends on.
    o->addComponent<Rigidbody>()->setUseGravity(false);
    return o;
}

// A character whose only collider is a child body part.
enemyai::CharacterDamage* enemyAt(Vec3 position) {
    SceneObject* root = createObject("Enemy");
    root->transform().setPosition(position);
    auto* health = root->addComponent<enemyai::CharacterDamage>();
    // High enough to outlast both hits of one blast: 1000 - 2 * 150 = 700.
    health->hitPoints = 1000.0f;
    SceneObject* part = createObject("Body", &root->transform());
    part->tag = "Flesh";
    part->addComponent<SphereCollider>()->setRadius(0.5f);
    part->addComponent<enemyai::BodyPart>();
    return health;
}

TEST(ExplosionForce, DefaultsDamageEverythingInReachByTheFullAmountAndPushBodies) {
    TestGame g;
    SceneObject* near = probeAt("Near", {1, 0, 0});
    SceneObject* rim = probeAt("Rim", {0, 0, 5.3f});  // its surface is inside the radius
    SceneObject* far = probeAt("Far", {0, 0, 7});
    SceneObject* crate = bodyAt({0, 0, -3});
    SceneObject* hidden = probeAt("Hidden", {-1, 0, 0});
    hidden->layer = LayerMask::kIgnoreRaycastLayer;  // queries skip it by default
    SceneObject* parent = createObject("Parent");
    parent->addComponent<DamageProbe>();
    // The child has the collider but no probe and the parent the probe but no collider, so damage
    // on the parent can only have come up from the child.
    SceneObject* child = createObject("Child", &parent->transform());
    child->transform().setPosition({0, 2, 0});
    child->addComponent<BoxCollider>();

    SceneObject* boom = instantiate(explosion(threeClips()));
    auto* e = boom->getComponent<ExplosionForce>();
    EXPECT_FLOAT_EQ(e->radius, 5.0f);
    EXPECT_FLOAT_EQ(e->power, 200.0f);
    EXPECT_FLOAT_EQ(e->waitTime, 5.0f);
    EXPECT_FLOAT_EQ(e->damage, 150.0f);

    // No fall-off with distance; the message climbs to the ancestors.
    EXPECT_FLOAT_EQ(near->getComponent<DamageProbe>()->total, 150.0f);
    EXPECT_FLOAT_EQ(rim->getComponent<DamageProbe>()->total, 150.0f);
    EXPECT_FLOAT_EQ(crate->getComponent<DamageProbe>()->total, 150.0f);
    EXPECT_FLOAT_EQ(hidden->getComponent<DamageProbe>()->total, 150.0f);
    EXPECT_FLOAT_EQ(parent->getComponent<DamageProbe>()->total, 150.0f);
    EXPECT_EQ(far->getComponent<DamageProbe>()->hits, 0);

    // Running on also gives a repeated blast the chance to show in the hit counts below.
    g.runFor(0.05);
    const Vec3 push = crate->getComponent<Rigidbody>()->velocity();
    EXPECT_LT(push.z, 0.0f) << "pushed away from the centre";
    // The crate is level with the centre, so a purely radial push would leave y at zero; a
    // positive y shows the added lift.
    EXPECT_GT(push.y, 0.0f) << "and thrown upwards";
    EXPECT_EQ(far->getComponent<DamageProbe>()->hits, 0) << "acts only once";
    EXPECT_EQ(near->getComponent<DamageProbe>()->hits, 1);

    // A Ref turns false when its object is destroyed, which a raw pointer cannot show. The two
    // runs bracket the wait of 5 s: 0.05 + 4.8 = 4.85 is still alive, 5.15 is gone.
    Ref<SceneObject> alive(boom);
    g.runFor(4.8);
    EXPECT_TRUE(alive);
    g.runFor(0.3);
    EXPECT_FALSE(alive);
}

TEST(ExplosionForce, StrongerPowerPushesHarder) {
    TestGame g;
    SceneObject* crate = bodyAt({0, 0, 2});
    instantiate(explosion(threeClips()));
    g.runFor(0.05);
    const float defaultSpeed = crate->getComponent<Rigidbody>()->velocity().magnitude();
    EXPECT_GT(defaultSpeed, 0.0f);

    // Same offset of 2 from its own blast, but 50 units away, so neither blast reaches the other's
    // crate and power is the one difference: 400 / 200 gives twice the speed.
    SceneObject* other = bodyAt({50, 0, 2});
    Template strong("Strong", [](SceneObject& root) {
        root.addComponent<AudioSource>();
        auto* e = root.addComponent<ExplosionForce>();
        e->explodeSounds = threeClips();
        e->power = 400.0f;
    });
    instantiate(strong, {50, 0, 0});
    g.runFor(0.05);
    EXPECT_NEAR(other->getComponent<Rigidbody>()->velocity().magnitude(), 2 * defaultSpeed, 1e-3f);
}

TEST(ExplosionForce, EnemyBodyPartIsHitAsByThePlayerFromTheExplosion) {
    TestGame g;
    enemyai::CharacterDamage* health = enemyAt({2, 0, 0});
    // Placed off the origin so that the attacker position checked below cannot be matched by a
    // zero vector.
    instantiate(explosion(threeClips()), {0, 1, 0});
    // Once by the "Damage" message that reaches the character, once through its body part.
    EXPECT_FLOAT_EQ(health->hitPoints, 1000.0f - 2 * 150.0f);
    EXPECT_TRUE(health->lastHitByPlayer);
    EXPECT_FALSE(health->lastHitByExplosion);
    EXPECT_TRUE(health->lastAttackerKnown);
    EXPECT_FLOAT_EQ((health->lastAttackerPosition - Vec3{0, 1, 0}).magnitude(), 0.0f);
}

TEST(ExplosionForce, PlayerInReachIsDamaged) {
    playertest::PlayerWorld world;
    world.settle();
    // Read after settling, so the difference is the blast's alone. The player takes one hit of
    // 150, unlike the enemy, which takes two.
    const float before = world.pc->hitpoints;
    instantiate(explosion(threeClips()), world.position() + Vec3{2, 1, 0});
    EXPECT_FLOAT_EQ(world.pc->hitpoints, before - 150.0f);
}

TEST(ExplosionForce, NeverPlaysClipZeroAndMovesThePlayedClipThere) {
    // One seed could miss clip 0 by luck. An even pick among all three would do so in twenty runs
    // only about three times in ten thousand.
    for (unsigned long long seed = 1; seed <= 20; ++seed) {
        TestGame g(seed);
        SceneObject* boom = instantiate(explosion(threeClips()));
        auto* source = boom->getComponent<AudioSource>();
        ASSERT_EQ(source->playCount(), 1) << "seed " << seed;
        const AudioPlayRecord& play = *source->lastPlay();
        EXPECT_NE(play.clip.name(), "boom0") << "seed " << seed;
        EXPECT_GE(play.pitch, 0.9f);
        EXPECT_LE(play.pitch, 1.0f);
        const auto& list = boom->getComponent<ExplosionForce>()->explodeSounds;
        // Position 0 is what the pick skips, so holding the clip just played there keeps it out of
        // the next pick. The size check shows that the move loses no entry.
        EXPECT_TRUE(list[0] == play.clip) << "seed " << seed;
        EXPECT_EQ(list.size(), 3u);
    }
}

TEST(ExplosionForce, FewerThanTwoClipsStillExplode) {
    TestGame g;
    SceneObject* crate = probeAt("Crate", {1, 0, 0});
    // With one clip there is nothing but index 0 to play, so the usual skip must not apply.
    SceneObject* single = instantiate(explosion({AudioClip("only", 1.0f)}));
    ASSERT_EQ(single->getComponent<AudioSource>()->playCount(), 1);
    EXPECT_EQ(single->getComponent<AudioSource>()->lastPlay()->clip.name(), "only");
    SceneObject* silent = instantiate(explosion({}));
    EXPECT_EQ(silent->getComponent<AudioSource>()->playCount(), 0);
    // One hit from each explosion: the empty clip list silences the second one but does not stop
    // its damage.
    EXPECT_EQ(crate->getComponent<DamageProbe>()->hits, 2);
}

TEST(ExplosionForce, TakesItsWorldRotation) {
    TestGame g;
    // The spawn rotation alone would leave forward with x = 0 and a y of size 0.5. Turning by
    // myrotation's 90 degrees takes forward from +z to +x.
    SceneObject* boom = instantiate(explosion(threeClips(), {0, 90, 0}), {}, Quat::euler(30, 0, 0));
    const Vec3 f = boom->transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
}

}  // namespace

namespace {

TEST(ExplosionForce, ATriggerVolumeInReachIsHurtToo) {
    TestGame g;
    SceneObject* volume = probeAt("Volume", {2, 0, 0});
    volume->getComponent<SphereCollider>()->setTrigger(true);
    // Trigger and ignored layer are combined on one object, so the blast's query has to include
    // both at once.
    volume->layer = LayerMask::kIgnoreRaycastLayer;
    SceneObject* outside = probeAt("Outside", {0, 0, 8});
    outside->getComponent<SphereCollider>()->setTrigger(true);
    instantiate(explosion(threeClips()));
    EXPECT_FLOAT_EQ(volume->getComponent<DamageProbe>()->total, 150.0f);
    EXPECT_EQ(outside->getComponent<DamageProbe>()->hits, 0);
}

}  // namespace
