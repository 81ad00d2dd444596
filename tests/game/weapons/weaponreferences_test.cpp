// The scene references the weapons publish: an empty one is reported under
// its type and field, the name `--print` and content files use.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/weapons/akimboshooter.h"
#include "game/weapons/crossbow.h"
#include "game/weapons/genericshooter.h"
#include "game/weapons/grenadethrow.h"
#include "game/weapons/machinegun.h"
#include "game/weapons/rpg.h"
#include "game/weapons/shotgun.h"
#include "game/weapons/thumper.h"
#include "weaponfixture.h"

using namespace weapontest;

namespace {

// A fixture apart from WeaponTest gives these tests a suite name of their own; the WeaponWorld
// base has built the rig and its guns before the test body runs.
class WeaponReferences : public ::testing::Test, public WeaponWorld {};

}  // namespace

// The prefix is not simply the C++ class name: MachineGun publishes as machinegun and
// GenericShooter as genericShooter, while RPG and Thumper keep theirs. The comparison is
// case-sensitive, so changing one letter fails here.
TEST_F(WeaponReferences, EachIsNamedByItsTypeAndField) {
    const struct {
        int weapon;
        // The lambdas capture nothing and get the fixture as an argument. Each asks gun() for the
        // concrete type, because the references are fields of the derived gun.
        std::function<const char*(WeaponWorld&)> name;
        const char* want;
    } cases[] = {
        {kPistol, [](WeaponWorld& w) { return w.gun<::GenericShooter>(kPistol).focus.name(); }, "genericShooter.focus"},
        {kPistol, [](WeaponWorld& w) { return w.gun<::GenericShooter>(kPistol).player.name(); },
         "genericShooter.player"},
        {kDualPistols, [](WeaponWorld& w) { return w.gun<AkimboShooter>(kDualPistols).muzzle2.name(); },
         "akimboShooter.muzzle2"},
        {kDualPistols, [](WeaponWorld& w) { return w.gun<AkimboShooter>(kDualPistols).inventory.name(); },
         "akimboShooter.inventory"},
        {kShotgun, [](WeaponWorld& w) { return w.gun<::Shotgun>(kShotgun).handshell.name(); }, "shotgun.handshell"},
        {kMachineGun, [](WeaponWorld& w) { return w.gun<::MachineGun>(kMachineGun).nextbullet.name(); },
         "machinegun.nextbullet"},
        {kCrossbow, [](WeaponWorld& w) { return w.gun<::Crossbow>(kCrossbow).lastStick.name(); }, "crossbow.lastStick"},
        {kRocket, [](WeaponWorld& w) { return w.gun<RPG>(kRocket).projectilePos.name(); }, "RPG.projectilePos"},
        {kGrenadeLauncher, [](WeaponWorld& w) { return w.gun<Thumper>(kGrenadeLauncher).muzzleRight.name(); },
         "Thumper.muzzleRight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        // Both sides are C strings, so the characters are compared and not the pointers.
        EXPECT_STREQ(c.name(*this), c.want);
    }
    // The thrower has no weapon number, so gun() can't reach it and it is looked up under the
    // player's body.
    const GrenadeThrow* thrower = body->getComponentInChildren<GrenadeThrow>(true);
    ASSERT_NE(thrower, nullptr);
    EXPECT_STREQ(thrower->throwPoint.name(), "GrenadeThrow.throwPoint");
}
