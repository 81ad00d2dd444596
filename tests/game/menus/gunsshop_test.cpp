/*
 * Drives the gun shop through a complete menu scene and checks what a player sees, what the saved
 * keys hold and what the other menu pages show afterwards. Each test makes its own Shop, calls
 * openShop() and then calls the shop's methods directly. A key written before opening is what the
 * start code finds, as with SelectedCar or ownership, while a balance written afterwards must be
 * picked up at the next frame or purchase. Labels are read after a frame, and timed panels are
 * checked by running simulated time to either side of their deadline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/loop/sharedinstances.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/menus/carblueprint.h"
#include "game/menus/dailyrewardpanel.h"
#include "game/menus/dailyrewards.h"
#include "game/menus/gunsselection.h"
#include "game/menus/mainmenucontroller.h"
#include "game/menus/menumanager.h"
#include "game/menus/popupmanager.h"
#include "packages/services/analytics.h"
#include "support/menuscene.h"

using namespace engine;
using testing_support::MenuScene;

namespace {

// The shop pointer is null until openShop() has run, and the helpers below that read it must not
// be called earlier.
struct Shop : MenuScene {
    GunsSelection* shop = nullptr;
    void openShop() {
        open();
        shop = find<GunsSelection>();
    }
    // A name gunNamed() could not find arrives here as -1, which turns into a huge index that at()
    // rejects, so a misspelt gun cannot quietly test another one.
    CarBluePrint* gun(int i) const { return shop->cars.at(static_cast<size_t>(i)).get(); }
    // Scans every model and keeps the highest active index, or -1 if none is active. A result of 0
    // therefore also proves that no later model is showing.
    int shownModel() const {
        int shown = -1;
        for (size_t i = 0; i < shop->carModels.size(); ++i)
            if (shop->carModels[i]->activeSelf()) shown = static_cast<int>(i);
        return shown;
    }
    int gunNamed(const std::string& name) const {
        for (int i = 0; i < shop->count(); ++i)
            if (gun(i)->name == name) return i;
        return -1;
    }
    bool equipFlag(int i) const { return shop->weaponButton.at(static_cast<size_t>(i))->animator()->getBool("equip"); }
    // The text at `path` under the menu's canvas, shown or not.
    const std::string& text(const std::string& path) const {
        // Static because the function returns a reference, which a local string would leave
        // dangling. A wrong path then fails its comparison with a readable text instead of a
        // crash.
        static const std::string kMissing = "(missing)";
        Transform* t = object("MenuCanvas")->transform().find(path);
        Text* x = t ? t->object().getComponent<Text>() : nullptr;
        return x ? x->text : kMissing;
    }
    std::string buyLabel() const {
        Text* label = shop->buyButton->getComponentInChildren<Text>(true);
        return label ? label->text : "(no label)";
    }
};

}  // namespace

// Ownership is compared with each gun's price rather than a fixed list, so the test keeps holding
// when guns are added or prices change.
TEST(GunsShop, AFirstRunOwnsTheFreeGunsAndShowsTheEquippedFirstOne) {
    Shop s;
    s.openShop();
    const int pistol = s.gunNamed("Pistol");
    ASSERT_EQ(pistol, 0);
    for (int i = 0; i < s.shop->count(); ++i) {
        const bool free = s.gun(i)->price == 0;
        EXPECT_EQ(s.gun(i)->isUnlocked, free) << s.gun(i)->name;
        EXPECT_EQ(s.gun(i)->lockImage->activeSelf(), !free) << s.gun(i)->name;
    }
    EXPECT_EQ(s.shop->currentCarIndex, 0);
    EXPECT_EQ(s.shownModel(), 0);
    // Showing the default gun must not write the key: absent means nothing was ever chosen, which
    // differs from a stored 0.
    EXPECT_FALSE(SavedKeys::SelectedCar.present());
    EXPECT_TRUE(s.shop->equipBtn->object().activeSelf());
    EXPECT_FALSE(s.shop->buyButton->object().activeSelf());
    const auto& events = services::Analytics::service()->events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Game_Start"), 1);
}

// The wallet is set to exactly the price, so a comparison that demanded more than the price would
// refuse this purchase.
TEST(GunsShop, BuyingAtExactlyTheBalanceLeavesNothingEquipsItAndNotifiesForTwoSeconds) {
    Shop s;
    s.openShop();
    const int n = s.gunNamed("Sniper");
    const int price = s.gun(n)->price;
    SavedKeys::NumberOfCoins.write(price);
    // The menu wallet gets an unrelated 777 as a control. If the purchase charged the wrong
    // wallet, the check further down would show it.
    SavedKeys::TotalCoins.write(777);
    s.shop->ActiveCurrentWeapon(n);
    s.g.frame();
    EXPECT_EQ(s.buyLabel(), " " + std::to_string(price));
    EXPECT_TRUE(s.shop->buyButton->interactable);
    s.shop->UnlockCar();
    EXPECT_EQ(SavedKeys::NumberOfCoins.read(), 0);
    EXPECT_EQ(SavedKeys::SelectedCar.read(), n);
    EXPECT_EQ(SavedKeys::weaponOwned("Sniper").read(), 1);
    EXPECT_TRUE(s.gun(n)->isUnlocked);
    EXPECT_TRUE(s.equipFlag(n));
    // MenuManager keeps its own copy of the balance, and it has to match the store right after the
    // purchase, with no frame in between.
    EXPECT_EQ(engine::Shared::get<MenuManager>()->numberOfCoins, 0);
    EXPECT_EQ(SavedKeys::TotalCoins.read(), 777);
    EXPECT_TRUE(s.shop->purchasePanel->activeSelf());
    EXPECT_EQ(s.shop->GunName->text, "Sniper");
    EXPECT_TRUE(s.gun(n)->weaponIMG->activeSelf());
    // 1.9 seconds and then 0.2 more bracket the two-second notice: still up at 1.9, gone by 2.1.
    s.g.runFor(1.9);
    EXPECT_TRUE(s.shop->purchasePanel->activeSelf());
    s.g.runFor(0.2);
    EXPECT_FALSE(s.shop->purchasePanel->activeSelf());
    // Owned now: equip instead of buy, and a second buy takes nothing.
    SavedKeys::NumberOfCoins.write(price);
    s.shop->UnlockCar();
    EXPECT_EQ(SavedKeys::NumberOfCoins.read(), price);
    EXPECT_FALSE(s.shop->buyButton->object().activeSelf());
}

// Both wallets are one short of the price, the closest refusal possible. The notice quotes price
// and balance, so the expected texts are built from the gun's own numbers.
TEST(GunsShop, NotEnoughCurrencyShowsTheNoticeAndChangesNothing) {
    Shop s;
    s.openShop();
    const int n = s.gunNamed("RPG");
    SavedKeys::NumberOfCoins.write(s.gun(n)->price - 1);
    SavedKeys::NumberOfDaimonds.write(s.gun(n)->diamondPrice - 1);
    s.shop->ActiveCurrentWeapon(n);
    // The notice names the wallet that is short.
    struct Case {
        const char* buy;
        std::string notice;
    };
    const Case cases[] = {
        {"UnlockCar", "NOT ENOUGH SHOP COINS: THIS GUN COSTS " + std::to_string(s.gun(n)->price) +
                          ", YOUR SHOP WALLET HOLDS " + std::to_string(s.gun(n)->price - 1)},
        {"UnlockCarForDaimond", "NOT ENOUGH SHOP GEMS: THIS GUN COSTS " + std::to_string(s.gun(n)->diamondPrice) +
                                    ", YOUR SHOP WALLET HOLDS " + std::to_string(s.gun(n)->diamondPrice - 1)},
    };
    // Running 2.1 seconds at the end of each round hides the panel again, so the second round's
    // check can only pass through its own notice.
    for (const Case& c : cases) {
        (*s.shop->operations().find(c.buy))({});
        EXPECT_TRUE(s.shop->notEnoughPanel->activeSelf()) << c.buy;
        EXPECT_EQ(s.shop->enoughAmountText->text, c.notice);
        s.g.runFor(2.1);
        EXPECT_FALSE(s.shop->notEnoughPanel->activeSelf()) << c.buy;
    }
    EXPECT_EQ(SavedKeys::NumberOfCoins.read(), s.gun(n)->price - 1);
    EXPECT_EQ(SavedKeys::NumberOfDaimonds.read(), s.gun(n)->diamondPrice - 1);
    EXPECT_FALSE(s.gun(n)->isUnlocked);
    // The refused purchase must leave both keys absent, not merely zero.
    EXPECT_FALSE(SavedKeys::weaponOwned("RPG").present());
    EXPECT_FALSE(SavedKeys::SelectedCar.present());
}

// Beside the buy buttons, which keep their price labels, the lines name the
// shop wallet and what it holds; the top bar names both wallets apart.
TEST(GunsShop, TheLinesBesideTheBuyButtonsNameTheShopWalletTheyCharge) {
    Shop s;
    SavedKeys::TotalCoins.write(40000);
    s.openShop();
    // These balances change after the page has opened, so the frame further down must refresh both
    // the lines beside the buttons and the top bar.
    SavedKeys::NumberOfCoins.write(1200);
    SavedKeys::NumberOfDaimonds.write(7);
    const int n = s.gunNamed("Crossbow");
    s.shop->ActiveCurrentWeapon(n);
    s.g.frame();
    EXPECT_EQ(s.buyLabel(), " " + std::to_string(s.gun(n)->price));
    EXPECT_EQ(s.shop->coinWalletText->text, "SHOP COINS: 1200");
    EXPECT_EQ(s.shop->diamondWalletText->text, "SHOP GEMS: 7");
    EXPECT_EQ(s.text("GunsShop/PaidFrom"), "PAID FROM YOUR SHOP WALLET");
    struct Figure {
        const char* name;
        const char* value;
        const char* caption;
    };
    for (const Figure& f : {Figure{"MenuCoins", "40000", "MENU COINS"}, Figure{"ShopCoins", "1200", "SHOP COINS"},
                            Figure{"ShopDiamonds", "7", "SHOP GEMS"}}) {
        // Each figure has its caption in a sibling named after it: TopBar/ShopCoins holds 1200 and
        // TopBar/ShopCoinsCaption holds SHOP COINS.
        const std::string bar = std::string("TopBar/") + f.name;
        EXPECT_EQ(s.text(bar), f.value) << f.name;
        EXPECT_EQ(s.text(bar + "Caption"), f.caption) << f.name;
    }
    EXPECT_EQ(s.text("TopBar/MenuWalletTitle"), "MENU WALLET \u00B7 FOR MODES");
    EXPECT_EQ(s.text("TopBar/ShopWalletTitle"), "SHOP WALLET \u00B7 FOR GUNS");
}

// The loadout page and the weapons page's gun slot name the gun equipped in the shop.
TEST(GunsShop, TheLoadoutSlotsShowWhatTheyHold) {
    // Only the loadout's second slot and the first weapon button follow the equipped gun. The
    // knife and grenade slots hold fixed texts.
    Shop s;
    s.openShop();
    auto slot = [&](const std::string& path) { return s.text(path); };
    const std::string loadout = "LoadoutPanel/", weapons = "WeaponSelection/";
    s.g.frame();
    EXPECT_EQ(slot(loadout + "Slot1/Holds"), "KNIFE");
    EXPECT_EQ(slot(loadout + "Slot2/Holds"), "Pistol");
    EXPECT_EQ(slot(loadout + "Slot3/Holds"), "GRENADES");
    EXPECT_EQ(slot(weapons + "WeaponButton1/Holds"), "Pistol");
    const int n = s.gunNamed("Dual Pistols");
    SavedKeys::NumberOfCoins.write(s.gun(n)->price);
    s.shop->ActiveCurrentWeapon(n);
    s.shop->UnlockCar();
    // Buying equips the gun at once, but the slot texts are read only after a frame has passed.
    s.g.frame();
    EXPECT_EQ(slot(loadout + "Slot2/Holds"), "Dual Pistols");
    EXPECT_EQ(slot(weapons + "WeaponButton1/Holds"), "Dual Pistols");
}

TEST(GunsShop, DiamondsBuyToo) {
    Shop s;
    s.openShop();
    const int n = s.gunNamed("Shotgun");
    // Three diamonds above the price must be left over, and the five coins must stay untouched,
    // which shows that this path charges diamonds alone.
    SavedKeys::NumberOfDaimonds.write(s.gun(n)->diamondPrice + 3);
    SavedKeys::NumberOfCoins.write(5);
    s.shop->ActiveCurrentWeapon(n);
    s.shop->unlockForDiamonds();
    EXPECT_EQ(SavedKeys::NumberOfDaimonds.read(), 3);
    EXPECT_EQ(engine::Shared::get<MenuManager>()->numberOfDiamonds, 3);
    EXPECT_EQ(SavedKeys::NumberOfCoins.read(), 5);
    EXPECT_EQ(SavedKeys::SelectedCar.read(), n);
}

// The menu has already displayed 500 when the reward raises the store to 1500. A purchase that
// worked from the older figure would leave the wrong remainder.
TEST(GunsShop, ThePriceComesOffTheBalanceStoredNowAfterADailyReward) {
    Shop s;
    s.openShop();
    SavedKeys::NumberOfCoins.write(500);
    s.g.frame();
    EXPECT_EQ(engine::Shared::get<MenuManager>()->coinsText->text, "500");
    s.find<MainMenuController>()->DailyRewardBTn_click();
    s.g.frame();
    s.find<DailyRewardPanel>()->ClaimReward();  // day 1: 1,000 coins
    s.g.frame();
    EXPECT_EQ(engine::Shared::get<MenuManager>()->coinsText->text, "1500");
    const int n = s.gunNamed("Dual Pistols");
    // Stops here if the gun costs more than 1500, since the purchase below would then be refused
    // and the subtraction would mean nothing.
    ASSERT_LE(s.gun(n)->price, 1500);
    s.shop->ActiveCurrentWeapon(n);
    s.shop->UnlockCar();
    EXPECT_EQ(SavedKeys::NumberOfCoins.read(), 1500 - s.gun(n)->price);
}

TEST(GunsShop, BrowsingALockedGunPreviewsItAndLeavesTheEquippedOne) {
    Shop s;
    s.openShop();
    // Stores the first gun explicitly, so that a preview which wrote its own index would change a
    // key that is present.
    SavedKeys::SelectedCar.write(0);
    const int n = s.gunNamed("Thumper");
    s.shop->ActiveCurrentWeapon(n);
    s.g.frame();
    EXPECT_EQ(s.shownModel(), n);
    EXPECT_TRUE(s.shop->buyButton->object().activeSelf());
    EXPECT_TRUE(s.shop->buyButtonForDiamonds->object().activeSelf());
    EXPECT_FALSE(s.shop->equipBtn->object().activeSelf());
    EXPECT_EQ(SavedKeys::SelectedCar.read(), 0);
    s.shop->BackToMainMenu();
    // The page change is checked after 0.6 seconds, not straight after the call.
    s.g.runFor(0.6);
    EXPECT_EQ(SavedKeys::SelectedCar.read(), 0);
    EXPECT_FALSE(s.shop->weaponSelectionPanel->activeSelf());
    EXPECT_TRUE(s.shop->MainMenu->activeSelf());
    EXPECT_TRUE(s.shop->characterPage->activeSelf());
    EXPECT_FALSE(s.shop->Weapons->activeSelf());
}

TEST(GunsShop, TheEntryPastTheLastGunShowsTheFirstAndAnOwnedOneIsEquipped) {
    Shop s;
    s.openShop();
    const int n = s.gunNamed("SMG");
    SavedKeys::weaponOwned("SMG").write(1);
    s.open();  // ownership is read when the shop starts
    // Reopening the scene brings a new GunsSelection, so the pointer taken from the first opening
    // has to be replaced before use.
    s.shop = s.find<GunsSelection>();
    s.shop->ActiveCurrentWeapon(n);
    EXPECT_EQ(SavedKeys::SelectedCar.read(), n);
    EXPECT_TRUE(s.equipFlag(n));
    // count() is one past the last valid index and wraps to gun 0. That gun is free and therefore
    // owned, so showing it also equips it and clears the other gun's flag.
    s.shop->ActiveCurrentWeapon(s.shop->count());
    EXPECT_EQ(s.shop->currentCarIndex, 0);
    EXPECT_EQ(s.shownModel(), 0);
    EXPECT_EQ(SavedKeys::SelectedCar.read(), 0);
    EXPECT_FALSE(s.equipFlag(n));
    EXPECT_TRUE(s.equipFlag(0));
}

TEST(GunsShop, AStoredGunPastTheListEquipsTheFirstWithOneLine) {
    Shop s;
    // Written before opening because the start code reads it. The correction must reach the store
    // as well as the page, so the next start finds 0.
    SavedKeys::SelectedCar.write(99);
    s.openShop();
    EXPECT_EQ(s.shop->currentCarIndex, 0);
    EXPECT_EQ(SavedKeys::SelectedCar.read(), 0);
    EXPECT_EQ(s.g.log().count("SelectedCar 99"), 1);
    EXPECT_EQ(s.shownModel(), 0);
}

TEST(GunsShop, ThePrivacyButtonShowsOnlyWithTheMainPageAfterTheShopReturns) {
    for (bool mainPageAfter : {true, false}) {
        Shop s;
        s.openShop();
        // Sets up the state of a visit to the shop by hand: main page hidden, weapon page showing.
        // The two rounds then differ only in the way out.
        s.find<MainMenuController>()->MainMenuPanel->setActive(false);
        s.shop->weaponSelectionPanel->setActive(true);
        if (mainPageAfter) s.shop->BackToMainMenu();
        else s.shop->GoToLoadout();
        s.g.runFor(0.6);
        // activeInHierarchy() also depends on the parents, so a button whose own flag is on still
        // counts as hidden under a hidden page.
        EXPECT_EQ(engine::Shared::get<PopUpManager>()->privacyButton->object().activeInHierarchy(), mainPageAfter);
        EXPECT_EQ(s.shop->loadoutPanel->activeSelf(), !mainPageAfter);
    }
}
