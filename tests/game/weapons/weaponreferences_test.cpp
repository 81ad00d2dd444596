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

// Same world as WeaponTest, but under a suite name of its own.
class WeaponReferences : public ::testing::Test, public WeaponWorld {};

}  // namespace

// The names are compared letter for letter, so they follow the exact case of type and field, as in
// RPG.projectilePos beside shotgun.handshell. Renaming a type or field in the weapons means
// changing the string here too.
TEST_F(WeaponReferences, EachIsNamedByItsTypeAndField) {
    const struct {
        int weapon;
        // Each entry reads a field of a different gun type, so the table stores a function that
        // fetches the name. With `.name()` the reference itself is asked for its label, whereas
        // `->name` would read the object it points to.
        std::function<const char*(WeaponWorld&)> name;
        const char* want;
    } cases[] = {
        {Pistol, [](WeaponWorld& w) { return w.gun<genericShooter>(Pistol).focus.name(); }, "genericShooter.focus"},
        {Pistol, [](WeaponWorld& w) { return w.gun<genericShooter>(Pistol).player.name(); }, "genericShooter.player"},
        {DualPistols, [](WeaponWorld& w) { return w.gun<akimboShooter>(DualPistols).muzzle2.name(); },
         "akimboShooter.muzzle2"},
        {DualPistols, [](WeaponWorld& w) { return w.gun<akimboShooter>(DualPistols).inventory.name(); },
         "akimboShooter.inventory"},
        {Shotgun, [](WeaponWorld& w) { return w.gun<shotgun>(Shotgun).handshell.name(); }, "shotgun.handshell"},
        {MachineGun, [](WeaponWorld& w) { return w.gun<machinegun>(MachineGun).nextbullet.name(); },
         "machinegun.nextbullet"},
        {Crossbow, [](WeaponWorld& w) { return w.gun<crossbow>(Crossbow).lastStick.name(); }, "crossbow.lastStick"},
        {Rocket, [](WeaponWorld& w) { return w.gun<RPG>(Rocket).projectilePos.name(); }, "RPG.projectilePos"},
        {GrenadeLauncher, [](WeaponWorld& w) { return w.gun<Thumper>(GrenadeLauncher).muzzleRight.name(); },
         "Thumper.muzzleRight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_STREQ(c.name(*this), c.want);
    }
    // The grenade thrower has no weapon number, so it is looked up under the player's body and
    // checked apart from the table.
    const GrenadeThrow* thrower = body->getComponentInChildren<GrenadeThrow>(true);
    ASSERT_NE(thrower, nullptr);
    EXPECT_STREQ(thrower->throwPoint.name(), "GrenadeThrow.throwPoint");
}
