/*
 * Fires a RaycastFire at characters and tagged walls in a small test scene and checks what the
 * shot leaves behind: damage, decals, tracers, banners, sound and head-shot counts. The fixture
 * puts the shooter on the z axis facing the origin, switches the spread off and names the effect
 * templates, so a test can fire and then count live objects by name. Results are read from the
 * target, the scene and the feedback objects. Where a test needs several targets in one place, it
 * destroys the old one and runs a frame before placing the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/audiosource.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/boxcollider.h"
#include "engine/physics/rigidbody.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/campaign/killeffects.h"
#include "game/core/gameevents.h"
#include "game/core/gamemanager.h"
#include "game/player/playerinfo.h"
#include "game/player/raycastfire.h"
#include "game/player/tracerline.h"
#include "game/teammatch/killnotificationcallback.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/characterhooks.h"
#include "packages/enemyai/enemylayers.h"
#include "packages/enemyai/enemytemplates.h"
#include "support/testgame.h"

using namespace engine;
using enemyai::CharacterDamage;
using enemyai::EnemyTemplates;
using testing_support::TestGame;

namespace {

// Heights on a character standing at the origin (the eye looks along +z from z = -5).
constexpr float kBodyHeight = 0.8f;
// A ray at this height meets a soldier's head, while one at 0.8 meets the body and must not count
// as a head shot.
constexpr float kHeadHeight = 1.75f;
constexpr float kShooterZ = -5.0f;

// Stands in for the team match's bot adapter: keeps the attacker of the last hit it is told of.
class HitProbe : public Component, public enemyai::HitListener {
    FPS_COMPONENT(HitProbe)
public:
    // Holds the same record pointer the hit carried, so a test can compare it with the shooter's
    // killerinfo by identity.
    enemyai::AttackerRecordPtr otherInfo;
    // Keeps the hits in order of arrival, which lets the melee test tell the wounding blow from
    // the killing one.
    std::vector<enemyai::HitRecord> hits;
    void hitTaken(const enemyai::HitRecord& hit) override {
        otherInfo = hit.attacker;
        hits.push_back(hit);
    }
};

// The builder adds nothing: a copy matters here only for its name, its place and its parent.
Template emptyTemplate(const std::string& name) {
    return Template(name, [](SceneObject&) {});
}

// Feedback objects are made in the state opposite to the one the shot should put them in, so a
// change is visible.
SceneObject* object(const std::string& name, bool active) {
    SceneObject* o = createObject(name);
    o->setActive(active);
    return o;
}

// The box is 1 thick, so its near face lies 0.5 before the centre: a wall at z = 3 is struck at z
// = 2.5. At 20 by 20 it still covers both aim heights when its centre is at y = 0.
SceneObject* wall(const std::string& tag, Vec3 centre) {
    SceneObject* o = createObject("Wall " + tag);
    o->tag = tag;
    o->transform().setPosition(centre);
    o->addComponent<BoxCollider>()->setSize({20, 20, 1});
    return o;
}

// Scene shared by the hit tests: one shooter with its effects wired up, one KillEffects, one
// GameManager and no target. A test adds its own target and changes the weapon's fields before
// firing.
class HitResolution : public ::testing::Test {
protected:
    HitResolution() {
        SceneObject* view = createObject("View");
        fire = view->addComponent<RaycastFire>();
        // Without spread a shot goes exactly where aimAt() points it, so hit points and decal
        // places can be checked. The pellet test turns spread back on for itself.
        fire->inaccuracy = 0.0f;
        fire->killerinfo = std::make_shared<PlayerInfo>(7, "Ace");
        // Unlike the decals, a tracer copy needs its TracerLine, because the pellet test reads
        // both end points from it.
        fire->tracer = Template("tracer", [](SceneObject& root) { root.addComponent<TracerLine>(); });
        // Pairs the address of a template slot with the slot's own name. The name of a copy found
        // in the scene therefore tells which slot the weapon chose.
        for (auto [slot, name] :
             std::vector<std::tuple<Template*, const char*>>{{&fire->impactnormal, "impactnormal"},
                                                             {&fire->impactconcrete, "impactconcrete"},
                                                             {&fire->impactwood, "impactwood"},
                                                             {&fire->impactblood, "impactblood"},
                                                             {&fire->impactwater, "impactwater"},
                                                             {&fire->impactmetal, "impactmetal"},
                                                             {&fire->impactglass, "impactglass"},
                                                             {&fire->impactmelee, "impactmelee"},
                                                             {&fire->impactnodecal, "impactnodecal"},
                                                             {&fire->PlusParticles, "PlusParticles"}})
            *slot = emptyTemplate(name);
        SceneObject* muzzle = createObject("Muzzle");
        // Set off from the eye in x, y and z, so a tracer that began at the eye would not pass for
        // one that begins at the muzzle.
        muzzle->transform().setPosition({0.3f, 1.0f, kShooterZ + 0.5f});
        fire->currentmuzzle = &muzzle->transform();
        fire->hitEffect = object("HitMarker", false);
        // Starts active because the weapon's effect on it is to switch it off, as the Glass case
        // shows.
        fire->PlusParticlesObject = object("PlusParticlesObject", true);
        fire->theObject = createObject("EffectsParent");
        fire->audioSource = view->addComponent<AudioSource>();
        fire->die = AudioClip("die", 1.0f);

        effects = createObject("KillEffects")->addComponent<KillEffects>();
        effects->killText = {object("Hit", false)};
        // Index 0 is the banner for a double kill and index 1 the one for a triple; the streak
        // test relies on this order.
        effects->DoubleEffect = {object("Double", false), object("Triple", false)};
        manager = createObject("GameManager")->addComponent<GameManager>();
        manager->headshot = object("Headshot", false);
        aimAt(kBodyHeight);
    }

    // Moves the eye only up or down. The view is never turned, so the aim line stays parallel to
    // the z axis.
    void aimAt(float height) { fire->transform().setPosition({0, height, kShooterZ}); }

    // Destroyed objects can still be in the scene's list, so they are passed over; otherwise
    // effects cleared by an earlier step would be counted again.
    int copies(const std::string& name) {
        int n = 0;
        for (const auto& o : g.scene().objects())
            if (o->name == name && !o->isDestroyed()) ++n;
        return n;
    }
    std::vector<SceneObject*> liveCopies(const std::string& name) {
        std::vector<SceneObject*> out;
        for (const auto& o : g.scene().objects())
            if (o->name == name && !o->isDestroyed()) out.push_back(o.get());
        return out;
    }

    // Turns the character by 180 degrees to face the shooter. The hit points are written after
    // instantiation, so they replace whatever the template gave.
    SceneObject* spawn(const Template& t, float hitPoints) {
        SceneObject* o = instantiate(t, {0, 0, 0}, Quat::euler(0, 180, 0));
        o->getComponent<CharacterDamage>()->hitPoints = hitPoints;
        return o;
    }

    bool shown(const Ref<SceneObject>& o) const { return o->activeSelf(); }

    // Declared first, and so built before the constructor body creates objects in it. The raw
    // pointers below own nothing and are good only while this game lives.
    TestGame g;
    RaycastFire* fire = nullptr;
    KillEffects* effects = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace

TEST_F(HitResolution, EveryPelletOfAShotIsItsOwnSpreadRayWithTracerDecalAndDamage) {
    // 1000 hit points let the soldier outlive all eight pellets, so no kill mixes into the counts.
    SceneObject* soldier = spawn(EnemyTemplates::soldier(), 1000);
    fire->projectilecount = 8;
    fire->inaccuracy = 0.02f;
    fire->fire();

    auto* health = soldier->getComponent<CharacterDamage>();
    EXPECT_EQ(health->hitsTaken, 8u);
    EXPECT_FLOAT_EQ(health->hitPoints, 1000 - 8 * fire->damage);
    EXPECT_TRUE(health->lastHitByPlayer);
    EXPECT_EQ(copies("impactblood"), 8);
    const std::vector<SceneObject*> tracers = liveCopies("tracer");
    ASSERT_EQ(tracers.size(), 8u);
    // A set drops equal end points, so eight entries at the end mean that no two pellets flew the
    // same way.
    std::set<std::tuple<float, float, float>> ends;
    for (SceneObject* t : tracers) {
        auto* line = t->getComponent<TracerLine>();
        EXPECT_EQ(line->position(0), fire->currentmuzzle->position());
        const Vec3 end = line->position(1);
        EXPECT_NEAR(end.z, -0.35f, 0.1f);  // on the body's surface
        ends.insert({end.x, end.y, end.z});
    }
    EXPECT_EQ(ends.size(), 8u) << "each pellet draws its own spread";
}

TEST_F(HitResolution, NothingWithinRangeDrawsNothing) {
    // The near face is at range - 0.5 while the eye is at -5, which puts the wall 4.5 beyond the
    // weapon's reach.
    wall("Untagged", {0, 0, kShooterZ + fire->range + 5});
    fire->fire();
    fire->fireMelee();
    EXPECT_EQ(copies("tracer"), 0);
    EXPECT_EQ(copies("impactnormal"), 0);
    EXPECT_EQ(copies("impactmelee"), 0);
}

TEST_F(HitResolution, SurfaceTagPicksTheImpactAndTheDecalSticksToWhatWasHit) {
    struct Case {
        std::string tag;
        const char* decal;  // null: none
        bool plusCopy;
        bool plusObjectHidden;
    };
    // A null decal means that none of the listed decals may appear. In these cases a tag without a
    // decal is also one that hides PlusParticlesObject.
    const std::vector<Case> cases = {
        {"Untagged", "impactnormal", false, false},
        {"Robot", "impactconcrete", true, false},
        {"nodecal", "impactnodecal", false, false},
        {"metal", "impactmetal", false, false},
        {"water", "impactwater", false, false},
        {"Glass", nullptr, false, true},
        {"Enemy", nullptr, false, true},  // no boss receiver on it
    };
    const std::vector<std::string> decals = {"impactnormal", "impactconcrete", "impactnodecal", "impactmetal",
                                             "impactwater",  "impactwood",     "impactblood",   "impactglass"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // An earlier case may have switched it off, and the check below needs to see this shot's
        // own effect.
        fire->PlusParticlesObject->setActive(true);
        SceneObject* target = wall(c.tag, {0, 0, 3});
        fire->firebullet();
        // Looks at the whole list, so a second, unwanted decal fails too. The null test comes
        // first because a string must not be compared with a null pointer.
        for (const std::string& d : decals) EXPECT_EQ(copies(d), c.decal && d == c.decal ? 1 : 0) << d;
        if (c.decal) {
            SceneObject* decal = liveCopies(c.decal).front();
            EXPECT_EQ(decal->transform().parent(), &target->transform());
            EXPECT_NEAR(decal->transform().position().z, 2.5f, 1e-3f);
            // Up along the surface normal, which faces the shooter.
            EXPECT_NEAR(decal->transform().up().z, -1.0f, 1e-3f);
        }
        const std::vector<SceneObject*> plus = liveCopies("PlusParticles");
        // Stops the test when the count is wrong, since the next check reads plus[0].
        ASSERT_EQ(plus.size(), c.plusCopy ? 1u : 0u);
        if (c.plusCopy) {
            EXPECT_EQ(plus[0]->transform().parent(), &fire->theObject->transform());
        }
        EXPECT_EQ(!fire->PlusParticlesObject->activeSelf(), c.plusObjectHidden);
        EXPECT_EQ(copies("tracer"), 1);
        destroy(target);  // and the decal on it
        for (const char* n : {"tracer", "PlusParticles"})
            for (SceneObject* o : liveCopies(n)) destroy(o);
        // Lets the destruction take effect before the next wall is put in the same place.
        g.frame();
    }
}

TEST_F(HitResolution, AStruckBodyIsPushedAlongTheAimLine) {
    // Centred on the aim height, so the ray meets the box in line with its centre and the push
    // does not act off to one side.
    SceneObject* crate = wall("Untagged", {0, kBodyHeight, 3});
    auto* body = crate->addComponent<Rigidbody>();
    // With gravity off, the shot is what sets the crate moving.
    body->setUseGravity(false);
    fire->firebullet();
    g.runFrames(3);
    EXPECT_GT(body->velocity().z, 0.1f);
}

TEST_F(HitResolution, EachReceiverOfTheStruckObjectGetsItsCall) {
    // Body part: damage as the player, and the bot adapter hears who shot.
    SceneObject* soldier = spawn(EnemyTemplates::soldier(), 100);
    // Added to the soldier's root, although the ray strikes one of its parts; the record has to
    // reach listeners there.
    auto* probe = soldier->addComponent<HitProbe>();
    auto* health = soldier->getComponent<CharacterDamage>();
    fire->firebullet();
    EXPECT_FLOAT_EQ(health->hitPoints, 95);
    EXPECT_TRUE(health->lastHitByPlayer);
    EXPECT_EQ(probe->otherInfo, fire->killerinfo);

    // Hit box: reached when the mask leaves only the lock-on boxes.
    probe->otherInfo.reset();
    fire->mask = LayerMask::layer(enemyai::EnemyLayers::kHitBox);
    fire->firebullet();
    EXPECT_FLOAT_EQ(health->hitPoints, 90);
    // Both routes take 5 from the same health, 100 to 95 to 90, but the hit-box route leaves this
    // flag false where the body shot had set it.
    EXPECT_FALSE(health->lastHitByPlayer);
    EXPECT_EQ(probe->otherInfo, fire->killerinfo);
    EXPECT_EQ(copies("impactblood"), 1) << "a hit box is no \"Flesh\"";
    destroy(soldier);
    g.frame();

    // Boss receiver: the record's amount, and a wood decal.
    fire->mask = LayerMask::defaultLayers();
    SceneObject* boss = spawn(EnemyTemplates::boss(0), 1500);
    // Differs from the weapon's ordinary damage of 5, so 1500 - 40 = 1460 shows which of the two
    // amounts was used.
    fire->BossDamage.amount = 40;
    fire->firebullet();
    EXPECT_FLOAT_EQ(boss->getComponent<CharacterDamage>()->hitPoints, 1460);
    EXPECT_EQ(fire->BossDamage.sender.get(), &fire->transform());
    EXPECT_EQ(copies("impactwood"), 1);
    destroy(boss);
    g.frame();

    // Kill notification on the struck object, told before any damage.
    SceneObject* target = wall("Untagged", {0, 0, 3});
    auto* notice = target->addComponent<KillNotificationCallback>();
    fire->firebullet();
    EXPECT_EQ(notice->KillerName, "Ace");
    EXPECT_EQ(notice->KillerId, 7);
}

TEST_F(HitResolution, AFriendIsNotHurtAndShowsNoBlood) {
    SceneObject* friendBot = spawn(EnemyTemplates::friendlyBot(), 50);
    // Twice the friend's 50 hit points: if the hit counted at all it would kill, and the marker
    // and confirmation would show.
    fire->damage = 100;
    fire->firebullet();
    EXPECT_FLOAT_EQ(friendBot->getComponent<CharacterDamage>()->hitPoints, 50);
    EXPECT_EQ(copies("impactblood"), 0);
    // Switched off just as for a wall tag that has no decal, so the shot did land on the friend.
    EXPECT_FALSE(fire->PlusParticlesObject->activeSelf());
    EXPECT_FALSE(shown(effects->killText[0]));
    EXPECT_FALSE(shown(fire->hitEffect));
}

TEST_F(HitResolution, AKillShowsTheMarkerPlaysTheSoundAndBannersFollowTheStreak) {
    struct Case {
        int streak;
        bool doubleBanner, tripleBanner;
        int streakAfter;
    };
    // The streak decides the banner: 2 brings the double, 3 the triple. Only the triple moves the
    // counter on, from 3 to 4; the other values come out of a kill unchanged.
    for (const Case& c : std::vector<Case>{{0, false, false, 0},
                                           {1, false, false, 1},
                                           {2, true, false, 2},
                                           {3, false, true, 4},
                                           {4, false, false, 4}}) {
        SCOPED_TRACE(c.streak);
        // Banners, marker and sound are put back by hand, so that what shows after this kill
        // cannot be left over from the one before.
        for (const auto& banner : effects->DoubleEffect) banner->setActive(false);
        fire->hitEffect->setActive(false);
        fire->audioSource->stop();
        fire->playerkillAmount = c.streak;
        SceneObject* soldier = spawn(EnemyTemplates::soldier(), 100);
        // Equal to the soldier's hit points, so one bullet kills.
        fire->damage = 100;
        fire->firebullet();
        g.frame();
        EXPECT_TRUE(shown(effects->killText[0])) << "hit confirmation";
        EXPECT_TRUE(shown(fire->hitEffect));
        EXPECT_TRUE(fire->audioSource->isPlaying());
        EXPECT_EQ(shown(effects->DoubleEffect[0]), c.doubleBanner);
        EXPECT_EQ(shown(effects->DoubleEffect[1]), c.tripleBanner);
        EXPECT_EQ(fire->playerkillAmount, c.streakAfter);
        EXPECT_FALSE(shown(manager->headshot)) << "a body kill is no head shot";
        destroy(soldier);
        g.frame();
    }
    // The marker goes after a second.
    g.runFor(1.1);
    EXPECT_FALSE(shown(fire->hitEffect));
}

TEST_F(HitResolution, AHitThatDoesNotKillShowsOnlyTheConfirmation) {
    spawn(EnemyTemplates::soldier(), 100);
    // A kill at streak 2 would show the double banner, so its absence proves that the banner waits
    // for a kill and not just a hit.
    fire->playerkillAmount = 2;
    fire->firebullet();
    EXPECT_TRUE(shown(effects->killText[0]));
    EXPECT_EQ(copies("impactblood"), 1);
    EXPECT_FALSE(shown(fire->hitEffect));
    EXPECT_FALSE(shown(effects->DoubleEffect[0]));
    EXPECT_FALSE(fire->audioSource->isPlaying());
}

TEST_F(HitResolution, HeadShotsCountOncePerKillByThePartsName) {
    auto* campaign = createObject("Campaign")->addComponent<CampaignModeManager>();
    aimAt(kHeadHeight);

    // A head hit that leaves the soldier standing counts nothing.
    SceneObject* soldier = spawn(EnemyTemplates::soldier(), 100);
    // The default damage of 5 leaves 95 hit points, so this head hit is no kill.
    fire->firebullet();
    EXPECT_EQ(campaign->totalHeadShot, 0);
    EXPECT_FALSE(shown(manager->headshot));
    destroy(soldier);
    g.frame();

    // Every pellet of a shotgun shot reaches the soldier before it becomes a
    // body at the end of the frame; the kill is still one kill.
    soldier = spawn(EnemyTemplates::soldier(), 100);
    fire->projectilecount = 8;
    // Two pellets are enough, 100 to 50 to 0. The other six strike a soldier who is already dead
    // but still standing, and must not add to the head-shot count.
    fire->damage = 50;
    fire->playerkillAmount = 3;
    fire->fire();
    EXPECT_EQ(soldier->getComponent<CharacterDamage>()->hitsTaken, 8u);
    EXPECT_EQ(campaign->totalHeadShot, 1);
    EXPECT_EQ(fire->playerkillAmount, 4);
    EXPECT_TRUE(shown(manager->headshot));
    EXPECT_EQ(copies("impactblood"), 8);
    g.frame();

    // The body left behind no longer counts, nor does a shot at it.
    fire->fire();
    // A frame has passed since the kill, so these eight pellets can no longer find a living head
    // at that height.
    EXPECT_EQ(campaign->totalHeadShot, 1);
}

TEST_F(HitResolution, MeleeSendsDamageAndChecksTheLowerCaseFleshTag) {
    SceneObject* soldier = spawn(EnemyTemplates::soldier(), 100);
    auto* probe = soldier->addComponent<HitProbe>();
    int killEvents = 0;
    GameEvents::current().enemyKilled.listen(*effects, [&](const EnemyKill&) { ++killEvents; });
    // Melee reaches less far than a bullet, so the shooter steps up: from z = -2 the body's
    // surface is about 1.65 away.
    fire->transform().setPosition({0, kBodyHeight, -2});
    fire->fireMelee();
    EXPECT_FLOAT_EQ(soldier->getComponent<CharacterDamage>()->hitPoints, 50);
    EXPECT_EQ(copies("impactmelee"), 1) << "\"Flesh\" is not \"flesh\"";
    EXPECT_EQ(copies("impactblood"), 0);
    EXPECT_EQ(copies("tracer"), 0);
    EXPECT_FALSE(shown(effects->killText[0])) << "no kill feedback from a blow";

    // The second blow kills: the soldier hears it is the player's (the
    // knife's, weapon 0), with no kill feedback and no kill event.
    fire->fireMelee();
    // Guards the reads of hits[1] below. Two blows of 50 use up the 100 hit points exactly, so the
    // second is the killing one.
    ASSERT_EQ(probe->hits.size(), 2u);
    EXPECT_EQ(probe->hits[1].attacker, fire->killerinfo);
    EXPECT_EQ(probe->hits[1].weapon, 0);
    EXPECT_FALSE(probe->hits[0].kill);
    EXPECT_TRUE(probe->hits[1].kill);
    EXPECT_FALSE(shown(fire->hitEffect));
    EXPECT_EQ(killEvents, 0);
    destroy(soldier);
    g.frame();

    // The near face is at z = -0.5, which is 1.5 from the shooter. The lower-case tag is the one
    // that gives blood for a blow.
    SceneObject* target = wall("flesh", {0, 0, 0});
    fire->fireMelee();
    EXPECT_EQ(copies("impactblood"), 1);
    EXPECT_EQ(liveCopies("impactblood").front()->transform().parent(), &target->transform());
}

namespace {

// Bots are numbered by their place in the roster's bot table, from 0.
TEST(HitResolutionIdentity, ThePlayersOwnRecordHasANumberNoBotHas) {
    testing_support::TestGame g;
    auto* fire = createObject("View")->addComponent<RaycastFire>();
    // A weapon that was given no record still has one of its own, and the next line reads through
    // it.
    ASSERT_TRUE(fire->killerinfo);
    // Below zero is enough to keep the player's hits from being credited to a bot.
    EXPECT_LT(fire->killerinfo->playerID, 0);
}

}  // namespace
