/*
 * Walks a player rig into trigger volumes and checks what the contact does: a volume on a weapon
 * layer switches the shown weapon, a prop component feeds the inventory, and other contacts change
 * nothing. PickupWalk takes its world from LoadoutWorld. A test places a volume, holds it in a Ref
 * and steps the game with walkInto until the Ref goes empty, then reads the result from ws or
 * guns. The weapons must have settled before a volume is placed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audiosource.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/time/time.h"
#include "game/core/gamemanager.h"
#include "game/player/grenadepickup.h"
#include "game/player/pickup.h"
#include "game/player/triggerclip.h"
#include "game/player/triggerweapon.h"
#include "loadoutfixture.h"

using namespace engine;

namespace {

// A trigger cube 2 m ahead of the spawn, in the player's way when walking forward.
SceneObject* placeVolume(const char* name, int layer = 0) {
    SceneObject* o = createObject(name);
    o->layer = layer;
    o->transform().setPosition({0, 1, 2});
    auto* box = o->addComponent<BoxCollider>();
    // Centred at y = 1 and 2 high, the box spans y 0 to 2, so it meets a standing body over its
    // full height; along the walk it covers z 1.5 to 2.5.
    box->setSize({1, 2, 1});
    box->setTrigger(true);
    return o;
}

class PickupWalk : public ::testing::Test, public loadouttest::LoadoutWorld {
protected:
    // Walks forward until `volume` is gone or a few seconds pass.
    bool walkInto(const Ref<SceneObject>& volume) {
        g.axis("Vertical", 1);
        // The Ref tests false once its object is destroyed, so the condition sees the pickup used
        // up without any callback. A false result means the volume outlived the three seconds.
        const bool gone = g.runUntil([&] { return !volume; }, 3.0);
        g.axis("Vertical", 0);
        return gone;
    }
};

}  // namespace

TEST(PickupLayers, FixedLayersHoldTheirWeapons) {
    // Layers 24 to 26 map to weapons 5, 9 and 7 in no numeric order. 23 and 27 probe both edges of
    // that range, and -1 is the answer for a layer without a weapon.
    const struct { int layer, weapon; } cases[] = {{24, 5}, {25, 9}, {26, 7}, {0, -1}, {23, -1}, {27, -1}, {8, -1}};
    for (const auto& c : cases) EXPECT_EQ(Pickup::weaponOnLayer(c.layer), c.weapon) << c.layer;
}

TEST_F(PickupWalk, WeaponPickupOnLayer25SwitchesAtOnceAndIsUsedUp) {
    auto* gm = createObject("GameManager")->addComponent<GameManager>();
    gm->GameManagerSource = gm->object().addComponent<AudioSource>();
    gm->pickup = AudioClip("pickup", 0.5f);
    // The rig carries the pickup; here it hands over to the recording panel.
    auto* taker = body->getComponent<Pickup>();
    taker->weaponsPanel = guns_;
    settleWeapons();

    guns_->selectgun();
    // Slowed on purpose: the later check for 1.0 then proves that the pickup restored the time
    // scale.
    Time::setTimeScale(0.5f);
    Ref<SceneObject> prop = placeVolume("RiflePickup", 25);
    ASSERT_TRUE(walkInto(prop));

    EXPECT_TRUE(shown(9));
    EXPECT_EQ(shownCount(), 1);
    // The whole list is compared, so a second message to this gun would fail as well as a wrong
    // one.
    EXPECT_EQ(guns[9]->heard, std::vector<std::string>{"doNormal"});
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    const AudioPlayRecord* played = gm->GameManagerSource->lastPlay();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->clip.name(), "pickup");
    EXPECT_TRUE(played->oneShot);
}

TEST_F(PickupWalk, VolumeOnAnotherLayerIsIgnored) {
    body->getComponent<Pickup>()->weaponsPanel = guns_;
    settleWeapons();
    const int before = ws->currentindex;
    Ref<SceneObject> prop = placeVolume("Crate", 3);
    // Here false is the wanted outcome, so this walk uses its full time limit.
    EXPECT_FALSE(walkInto(prop));
    EXPECT_TRUE(prop);
    EXPECT_EQ(ws->currentindex, before);
}

TEST_F(PickupWalk, PropsFeedTheInventoryAndRemoveThemselves) {
    settleWeapons();
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> add;
        std::function<bool()> given;
    };
    // Read before the walks, because the grenade case checks for one more than this and not for a
    // fixed number.
    const int grenades = ws->grenade;
    const Case cases[] = {
        {"clip",
         [](SceneObject& o) {
             auto* c = o.addComponent<TriggerClip>();
             c->weaponNumber = 3;
             c->ammo = 30;
         },
         [&] { return ws->WeaponsAmmo[3] == 30; }},
        {"weapon", [](SceneObject& o) { o.addComponent<TriggerWeapon>()->weaponNumber = 6; },
         [&] { return ws->HaveWeapons[6]; }},
        {"grenade", [](SceneObject& o) { o.addComponent<GrenadePickup>(); },
         [&] { return ws->grenade == grenades + 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left the body at or beyond the volume's place. Back at the spawn, it
        // enters the next volume from outside.
        body->transform().setPosition(playertest::kSpawn);
        g.runFrames(2);
        SceneObject* o = placeVolume(c.what);
        c.add(*o);
        // The raw pointer is good for setting up, but the object destroys itself on contact; the
        // Ref can still be asked afterwards.
        Ref<SceneObject> prop = o;
        EXPECT_TRUE(walkInto(prop));
        EXPECT_TRUE(c.given());
    }
}

TEST_F(PickupWalk, PropIgnoresOthersAndSurvivesBadSceneData) {
    settleWeapons();
    SceneObject* o = placeVolume("Grenade");
    auto* prop = o->addComponent<GrenadePickup>();
    // The prop gets a frame to find its inventory, which the next line requires before the
    // contacts are tried by hand.
    g.runFrames(1);
    ASSERT_EQ(prop->inventory.get(), ws);

    SceneObject* crate = createObject("Crate");
    auto* crateBox = crate->addComponent<BoxCollider>();
    // Called directly with a collider that isn't the player's, so no walk is needed; the prop must
    // stay in place.
    prop->onTriggerEnter(*crateBox);
    EXPECT_FALSE(o->isDestroyed());

    auto* weaponProp = o->addComponent<TriggerWeapon>();
    // No weapon has this number. The contact must end in a log line that names it.
    weaponProp->weaponNumber = 99;
    g.runFrames(1);
    weaponProp->onTriggerEnter(mover());
    EXPECT_TRUE(g.log().contains("TriggerWeapon: there is no weapon 99"));
}

TEST_F(PickupWalk, APropPlacedWhileTheBodyIsHiddenStillFeedsItWhenItWalksIn) {
    settleWeapons();
    // The clip lives its first two frames while the body is inactive, so its inventory has to be
    // found even though the player was hidden when the prop started.
    body->setActive(false);
    SceneObject* o = placeVolume("Clip");
    auto* clip = o->addComponent<TriggerClip>();
    clip->weaponNumber = 3;
    clip->ammo = 30;
    g.runFrames(2);
    body->setActive(true);
    body->transform().setPosition(playertest::kSpawn);
    g.runFrames(2);
    // The pointer becomes a temporary Ref that lasts for the whole call, so walkInto can watch it
    // go empty.
    EXPECT_TRUE(walkInto(o));
    EXPECT_EQ(ws->WeaponsAmmo[3], 30);
    EXPECT_EQ(g.log().errorCount(), 0);
}
