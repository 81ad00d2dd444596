// The player rig with its real weapons on a wide floor, a gameplay manager
// whose reloading indicator the guns show, and the scene's projectile
// launcher. Guns are reached by weapon number; clip lengths a test relies on
// are set by the test itself.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/clipplayer.h"
#include "engine/audio/audiosource.h"
#include "engine/objects/sceneobject.h"
#include "game/core/gamemanager.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerfixture.h"
#include "game/player/weaponselector.h"
#include "game/weapons/gunbase.h"
#include "scenes/combatprops.h"

namespace weapontest {

// Weapon numbers of the rig.
enum Weapon {
    kKnife = 0,
    kPistol = 1,
    kDualPistols = 2,
    kRifle = 3,
    kSmg = 4,
    kShotgun = 5,
    kSniper = 6,
    kMachineGun = 7,
    kCrossbow = 8,
    kRocket = 9,
    kGrenadeLauncher = 10
};

class WeaponWorld : public playertest::PlayerWorld {
public:
    WeaponWorld() {
        auto* gm = engine::createObject("GameManager")->addComponent<GameManager>();
        reloading = engine::createObject("Reloading");
        reloading->setActive(false);
        gm->reloading = reloading;
        combatprops::placeProjectileLauncher(g.scene(), *body);
        ws = body->getComponent<WeaponSelector>();
        view = body->getComponentInChildren<CameraRotate>();
        // The selector's own first switch, and the shop gun's draw.
        g.runFor(1.5);
    }

    template <class T = GunBase>
    T& gun(int n) const {
        return *ws->Weapons[static_cast<size_t>(n)]->object().getComponent<T>();
    }
    // Switches to weapon `n` at once and lets its draw end.
    template <class T = GunBase>
    T& draw(int n) {
        ws->switchNow(n);
        T& t = gun<T>(n);
        g.frame();
        EXPECT_TRUE(g.runUntil([&] { return !t.myanimation->isPlaying(); }, 3.0));
        g.frame();
        return t;
    }
    static int plays(const GunBase& gun, const std::string& clip) { return gun.myanimation->playCount(clip); }
    // One frame with the button held.
    void tap(const std::string& button) {
        g.hold(button);
        g.frame();
        g.release(button);
    }
    // Runs until `gun` is reloading and then until it is done; false if either never happens.
    bool reloadThrough(const GunBase& gun, double within = 10.0) {
        return g.runUntil([&] { return gun.isreloading; }, within) &&
               g.runUntil([&] { return !gun.isreloading; }, within);
    }

    engine::SceneObject* reloading = nullptr;
    WeaponSelector* ws = nullptr;
    CameraRotate* view = nullptr;
};

class WeaponTest : public ::testing::Test, public WeaponWorld {};

}  // namespace weapontest
