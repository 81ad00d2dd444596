/*
 * Checks the weapons panel, which picks a weapon, closes itself and sets time running again, and
 * the match results shown by the player manager. Most tests use a player whose weapons record the
 * messages they hear, so a switch can be judged by which weapon is shown and what each was told.
 * Shop guns and weapons are numbered differently: saved shop gun n is weapon n + 1, because weapon
 * 0 is the knife. Saved values and icons are set before the first frame, when the panel reads
 * them.
 */
#include <gtest/gtest.h>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/player/playercontroller.h"
#include "game/player/playermanager.h"
#include "game/player/selectedguns.h"
#include "loadoutfixture.h"
#include "support/testgame.h"

using namespace engine;

namespace {

// Each test gets a newly built player, selector and panel, as the fixture is constructed again for
// every one.
class LoadoutPanel : public ::testing::Test, public loadouttest::LoadoutWorld {};

std::vector<Ref<SceneObject>> icons(int n) {
    std::vector<Ref<SceneObject>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(createObject("Icon " + std::to_string(i)));
    return out;
}

// Returns the index of the single active icon, -1 when none is active and -2 when several are.
int shownIcon(const std::vector<Ref<SceneObject>>& list) {
    int at = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->activeSelf()) {
            if (at >= 0) return -2;  // more than one
            at = static_cast<int>(i);
        }
    return at;
}

}  // namespace

TEST_F(LoadoutPanel, ShopGunThreeShowsIconThreeAndPrimaryWeaponSelectsFour) {
    SavedKeys::SelectedCar.write(3);
    guns_->primaryWeapon = icons(6);
    settleWeapons();
    EXPECT_EQ(shownIcon(guns_->primaryWeapon), 3);

    // Another weapon is chosen first, so that weapon 4 being shown later must come from
    // PrimaryWeapon.
    guns_->gunselection(7);
    pc->aimingandcrouching = true;
    guns_->selectgun();
    // Time is stopped and aiming was set above, so the checks below can see both being undone.
    Time::setTimeScale(0.0f);
    guns_->PrimaryWeapon();

    EXPECT_TRUE(shown(4));
    EXPECT_EQ(shownCount(), 1);
    EXPECT_EQ(ws->currentindex, 4);
    // The fixture never sets this reference, so the panel has found the selector by itself.
    EXPECT_EQ(guns_->weaponselect.get(), ws);
    EXPECT_FALSE(pc->aimingandcrouching);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LoadoutPanel, SelectionIsImmediateWithoutLowering) {
    settleWeapons();
    guns_->gunselection(9);
    EXPECT_TRUE(shown(9));
    EXPECT_EQ(shownCount(), 1);
    // No frame runs after the selection, and doRetract is absent, so the weapon appears without a
    // lowering step.
    EXPECT_EQ(guns[9]->heard, std::vector<std::string>{"doNormal"});
    for (int i = 0; i < loadouttest::kWeapons; ++i)
        if (i != 9) {
            EXPECT_TRUE(guns[static_cast<size_t>(i)]->heard.empty()) << i;
        }
}

TEST_F(LoadoutPanel, ShopIndexWithoutIconShowsNoneAndIsLogged) {
    // One index lies past the three icons and one below zero. Each needs a new panel, because the
    // icon is chosen at start.
    for (int saved : {5, -1}) {
        SCOPED_TRACE(saved);
        SavedKeys::SelectedCar.write(saved);
        auto* other = createObject("OtherPanel")->addComponent<SelectedGuns>();
        other->primaryWeapon = icons(3);
        g.runFrames(1);
        EXPECT_EQ(shownIcon(other->primaryWeapon), -1);
    }
    EXPECT_TRUE(g.log().contains("has no weapon icon"));
}

TEST(LoadoutNoSelector, SwitchWithoutSelectorIsLoggedAndStillClosesThePanel) {
    testing_support::TestGame g;
    auto* guns = createObject("WeaponsPanel")->addComponent<SelectedGuns>();
    SceneObject* panel = createObject("GunsPanel");
    guns->gunspanel = panel;
    g.runFrames(1);
    // No player exists in this game, so the panel has no selector to find, yet closing it must
    // still restore time.
    guns->selectgun();
    Time::setTimeScale(0.0f);
    guns->gunselection(2);
    guns->PrimaryWeapon();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(g.log().contains("no weapon selector"));
}

TEST(LoadoutResults, TDMCompleteShowsKillsAndADrawnReward) {
    testing_support::TestGame g;
    auto* pm = createObject("Results")->addComponent<PlayerManager>();
    EXPECT_EQ(engine::Shared::get<PlayerManager>(), pm);
    pm->totalKills = createObject("Kills")->addComponent<Text>();
    pm->totalreward = createObject("Reward")->addComponent<Text>();
    pm->TotalKills = 12;
    // The reward is drawn at random from 50 to 149, so the range is checked over many draws.
    for (int i = 0; i < 50; ++i) {
        pm->TDMComplete();
        EXPECT_GE(pm->Rewards, 50);
        EXPECT_LE(pm->Rewards, 149);
        EXPECT_EQ(pm->totalreward->text, std::to_string(pm->Rewards));
    }
    EXPECT_EQ(pm->totalKills->text, "12");
}

namespace {

// The panel's weapons as a string of 1 (shown) and 0, by weapon number.
std::string offered(const SelectedGuns& guns) {
    std::string out;
    // A button counts only if its parent panel is open too, so a closed panel reads as all zeros.
    for (const auto& b : guns.gunButtons) out += b->activeInHierarchy() ? '1' : '0';
    return out;
}

}  // namespace

TEST_F(LoadoutPanel, OffersTheKnifeTheGunsBoughtInTheShopAndThosePickedUpInThisMatch) {
    // The shop's guns 0 to 8 are weapons 1 to 9; the pistol is free.
    guns_->ownershipKeys = {"",       "Dual Pistols", "Assault Rifle", "SMG", "Shotgun",
                            "Sniper", "Machine Gun",  "Crossbow",      "RPG"};
    for (int n = 0; n < loadouttest::kWeapons; ++n)
        guns_->gunButtons.emplace_back(createObject("Gun " + std::to_string(n), &panel->transform()));
    SavedKeys::SelectedCar.write(0);
    // The assault rifle is shop gun 2, hence weapon 3. The sniper, shop gun 5, is saved as 0 and
    // so weapon 6 is not offered.
    SavedKeys::weaponOwned("Assault Rifle").write(1);
    SavedKeys::weaponOwned("Sniper").write(0);
    settleWeapons();

    guns_->selectgun();
    EXPECT_EQ(offered(*guns_), "1101000000") << "knife, pistol, assault rifle";

    guns_->pickedUp(5);  // the shotgun's pickup
    EXPECT_TRUE(shown(5));
    // These marks go by weapon number, so this adds the eighth character of the string, beside
    // weapon 5 from the pickup.
    ws->HaveWeapons[7] = true;  // a weapon prop's mark
    guns_->selectgun();
    EXPECT_EQ(offered(*guns_), "1101010100");

    guns_->gunselection(0);
    EXPECT_TRUE(shown(0)) << "the knife is a choice like any gun";
}

TEST_F(LoadoutPanel, TheInventoryControlOpensAndClosesThePanel) {
    settleWeapons();
    g.press("Inventory");
    // The same control both opens and closes the panel, with two frames after each press for it to
    // take effect.
    g.runFrames(2);
    EXPECT_TRUE(panel->activeSelf());
    g.press("Inventory");
    g.runFrames(2);
    EXPECT_FALSE(panel->activeSelf());
}
