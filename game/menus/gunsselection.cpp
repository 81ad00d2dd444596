/*
 * Runs the weapon shop, where the player browses, pays in one of two currencies and equips.
 * currentCarIndex is the weapon on view and may be one the player does not own, while
 * SavedKeys::SelectedCar holds the equipped one, so the two differ during a preview. start()
 * copies ownership from the saved keys into the records, and the press handlers then change the
 * records, the keys and the index. update() redraws prices, buttons, balances and names from that
 * state each frame, so the handlers need not refresh them. Timed panels run as sequences beside
 * it.
 */
#include "game/menus/gunsselection.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/tween/panelanimation.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/analyticsevents.h"
#include "game/core/savedkeys.h"
#include "game/core/showobject.h"
#include "game/core/wallet.h"
#include "game/menus/carblueprint.h"
#include "game/menus/menumanager.h"
#include "game/menus/popupmanager.h"
#include "packages/services/analytics.h"

using namespace engine;

namespace {

constexpr const char* kEquip = "equip";
constexpr const char* kNormal = "Normal";

void playIntro(Button* b) {
    if (auto* anim = b ? b->getComponent<PanelAnimation>() : nullptr) anim->playIntro();
}

void showButton(Button* b, bool on) {
    if (b) b->object().setActive(on);
}

}  // namespace

const engine::FieldTable& GunsSelection::publishedFields() {
    using C = GunsSelection;
    // Built on the first call and then shared, as a function-local static. Some entries in braces
    // publish a member under a spelling that differs from its C++ name, such as enoughAmountPAnel
    // for notEnoughPanel, and a lookup by name needs that spelling.
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<GunsSelection>()},
        FPS_FIELD(C, cars),
        FPS_FIELD(C, carModels),
        FPS_FIELD(C, weaponModels),
        FPS_FIELD(C, weaponPNG),
        FPS_FIELD(C, weaponButton),
        FPS_FIELD(C, buyButton),
        {"buyButtonForDaimond", &C::buyButtonForDiamonds},
        FPS_FIELD(C, equipBtn),
        {"enoughAmountPAnel", &C::notEnoughPanel},
        FPS_FIELD(C, enoughAmountText),
        FPS_FIELD(C, coinWalletText),
        FPS_FIELD(C, diamondWalletText),
        FPS_FIELD(C, equippedGunTexts),
        FPS_FIELD(C, purchasePanel),
        FPS_FIELD(C, GunName),
        FPS_FIELD(C, weaponParent),
        FPS_FIELD(C, loadoutPanel),
        FPS_FIELD(C, MainMenu),
        FPS_FIELD(C, weaponSelectionPanel),
        FPS_FIELD(C, WeaponBG),
        FPS_FIELD(C, Weapons),
        {"Charcater", &C::characterPage},
        FPS_FIELD(C, characterBG),
        FPS_FIELD(C, currentCarIndex),
    });
    return table;
}

GunsSelection::GunsSelection() {
    operation("ActiveCurrentWeapon", [this](const Value& v) { ActiveCurrentWeapon(v.asInt()); });
    operation("UnlockCar", [this](const Value&) { UnlockCar(); });
    // The operation keeps its own spelling, so renaming the method does not change the name
    // callers use.
    operation("UnlockCarForDaimond", [this](const Value&) { unlockForDiamonds(); });
    operation("BackToMainMenu", [this](const Value&) { BackToMainMenu(); });
    operation("GoToLoadout", [this](const Value&) { GoToLoadout(); });
}

void GunsSelection::awake() { engine::Shared::set(this); }

// Gives null both for an index outside the shop and for an empty reference inside it, so callers
// test the result and not the index.
CarBluePrint* GunsSelection::record(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return cars[static_cast<size_t>(index)].get();
}

// Bounded by the button list's own size, because that list may be shorter than the shop.
Button* GunsSelection::listButton(int index) const {
    if (index < 0 || index >= static_cast<int>(weaponButton.size())) return nullptr;
    return weaponButton[static_cast<size_t>(index)].get();
}

// Answers from the in-memory flag that start() and buy() maintain, not from the saved key. An
// index without a record counts as not owned.
bool GunsSelection::owned(int index) const {
    const CarBluePrint* r = record(index);
    return r && r->isUnlocked;
}

void GunsSelection::start() {
    for (const auto& ref : cars) {
        CarBluePrint* r = ref.get();
        if (!r) continue;
        // A weapon priced 0 is owned from the start and needs no saved key. Other purchases are
        // looked up by the weapon's name, so renaming a weapon detaches it from a purchase already
        // saved.
        r->isUnlocked = r->price == 0 || SavedKeys::weaponOwned(r->name).read() != 0;
        show(r->lockImage, !r->isUnlocked);
    }
    currentCarIndex = SavedKeys::SelectedCar.read();
    // The stored index is checked before it is used: with 8 weapons a stored 8 is reported, and 0
    // is written back. In an empty shop 0 is out of range as well, and record() then answers null.
    if (currentCarIndex < 0 || currentCarIndex >= count()) {
        Log::error("GunsSelection: stored SelectedCar " + std::to_string(currentCarIndex) + " is not in the shop's " +
                   std::to_string(count()) + " weapons; the first weapon is equipped");
        currentCarIndex = 0;
        SavedKeys::SelectedCar.write(0);
    }
    // update() does not touch carModels. They are set here and afterwards switched by
    // ActiveCurrentWeapon().
    showOnly(carModels, currentCarIndex);
    showBrowsedWeapon();
    services::Analytics::logEvent(AnalyticsEvents::Game_Start);
}

// An index that matches no entry hides the whole list, as happens when the list is shorter than
// the shop.
void GunsSelection::showOnly(const std::vector<Ref<SceneObject>>& list, int index) {
    for (size_t i = 0; i < list.size(); ++i) show(list[i], static_cast<int>(i) == index);
}

void GunsSelection::showBrowsedWeapon() {
    showOnly(weaponModels, currentCarIndex);
    showOnly(weaponPNG, currentCarIndex);
}

// For an owned weapon the button is hidden and its label left as it was. showButton() accepts
// null, but the lines after it do not, hence the second test.
void GunsSelection::refreshBuyButton(Button* button, int price, bool isOwned) {
    showButton(button, !isOwned);
    if (!button || isOwned) return;
    if (Text* label = button->getComponentInChildren<Text>(true)) label->text = " " + std::to_string(price);
    // The wallet is checked on the press, so the button stays usable.
    button->interactable = true;
}

void GunsSelection::update() {
    const CarBluePrint* r = record(currentCarIndex);
    const bool isOwned = r && r->isUnlocked;
    // Without a record the buttons keep their last state, while the balances below are still
    // refreshed.
    if (r) {
        refreshBuyButton(buyButton.get(), r->price, isOwned);
        showButton(equipBtn.get(), isOwned);
        show(r->lockImage, !isOwned);
        showBrowsedWeapon();
        refreshBuyButton(buyButtonForDiamonds.get(), r->diamondPrice, isOwned);
    }
    const int coins = SavedKeys::NumberOfCoins.read();
    const int diamonds = SavedKeys::NumberOfDaimonds.read();
    if (MenuManager* strip = engine::Shared::get<MenuManager>()) {
        if (strip->coinsText) strip->coinsText->text = std::to_string(coins);
        if (strip->diamondText) strip->diamondText->text = std::to_string(diamonds);
    }
    // The std::string in the middle is needed, since two character pointers cannot be added. A
    // balance of 250 reads "SHOP COINS: 250".
    if (coinWalletText) coinWalletText->text = kShopCoinsName + std::string(": ") + std::to_string(coins);
    if (diamondWalletText) diamondWalletText->text = kShopGemsName + std::string(": ") + std::to_string(diamonds);
    // Taken from the saved selection rather than currentCarIndex, so previewing another weapon
    // does not change the names shown as equipped.
    if (const CarBluePrint* equipped = record(SavedKeys::SelectedCar.read()))
        for (const auto& t : equippedGunTexts)
            if (t) t->text = equipped->name;
}

// For coins, a price of 500 and a balance of 120 this gives "NOT ENOUGH SHOP COINS: THIS GUN COSTS
// 500, YOUR SHOP WALLET HOLDS 120".
std::string GunsSelection::refusalText(bool coins, int price, int balance) {
    return std::string("NOT ENOUGH ") + (coins ? kShopCoinsName : kShopGemsName) + ": THIS GUN COSTS " +
           std::to_string(price) + ", YOUR SHOP WALLET HOLDS " + std::to_string(balance);
}

void GunsSelection::ActiveCurrentWeapon(int index) {
    // One step past the end wraps to the first weapon: with 8 weapons, 8 becomes 0 while 9 is
    // refused below. In an empty shop 0 stays 0 and is refused too.
    if (index == count()) index = 0;
    if (index < 0 || index >= count()) {
        Log::error("GunsSelection: there is no shop weapon " + std::to_string(index));
        return;
    }
    playIntro(buyButton.get());
    playIntro(equipBtn.get());
    if (weaponParent) startSequence(restartAppearance());
    // The old model is hidden while currentCarIndex still points at it; assigning the new index
    // first would leave it on screen. Choosing the same weapon again hides it and then shows it.
    if (currentCarIndex >= 0 && currentCarIndex < static_cast<int>(carModels.size()))
        show(carModels[static_cast<size_t>(currentCarIndex)], false);
    currentCarIndex = index;
    if (index < static_cast<int>(carModels.size())) show(carModels[static_cast<size_t>(index)], true);
    // currentCarIndex has already moved, so update() offers this weapon's prices, while the saved
    // selection stays as it was.
    if (!owned(index)) return;  // previewed only

    for (const auto& b : weaponButton)
        if (Animator* a = b ? b->animator() : nullptr) a->setTrigger(kNormal);
    equip(index);
    showBrowsedWeapon();
}

// The previously equipped button loses its flag; the new one gets it.
void GunsSelection::equip(int index) {
    // The saved index must be read before the write below replaces it, or the previous button
    // could no longer be found. For the same weapon the flag is cleared and then set again.
    if (Button* previous = listButton(SavedKeys::SelectedCar.read()))
        if (Animator* a = previous->animator()) a->setBool(kEquip, false);
    SavedKeys::SelectedCar.write(index);
    if (Button* now = listButton(index))
        if (Animator* a = now->animator()) a->setBool(kEquip, true);
}

void GunsSelection::clearEquipFlags() {
    for (const auto& b : weaponButton)
        if (Animator* a = b ? b->animator() : nullptr) a->setBool(kEquip, false);
}

Sequence GunsSelection::restartAppearance() {
    weaponParent->setActive(false);
    co_await seconds(kRestartAppearanceSeconds);
    // Tested again because the object may have been destroyed during the wait. The first access
    // has no test, so the caller checks weaponParent before starting the sequence.
    if (weaponParent) weaponParent->setActive(true);
}

// The panel reference is taken by value, so the sequence holds its own copy while it waits.
Sequence GunsSelection::showFor(Ref<SceneObject> panel, float s) {
    show(panel, true);
    co_await seconds(s);
    show(panel, false);  // a panel destroyed meanwhile is skipped
}

void GunsSelection::UnlockCar() { buy(Currency::Coins); }
void GunsSelection::unlockForDiamonds() { buy(Currency::Diamonds); }

void GunsSelection::buy(Currency currency) {
    CarBluePrint* r = record(currentCarIndex);
    if (!r) return;
    // A weapon is paid for once: the buy buttons are hidden while it is owned.
    if (r->isUnlocked) return;
    // Clears the picture of an earlier purchase first, so that the one shown after a successful
    // payment stands alone.
    for (const auto& ref : cars)
        if (ref) show(ref->weaponIMG, false);
    const bool coins = currency == Currency::Coins;
    const SavedKey<int>& balance = coins ? SavedKeys::NumberOfCoins : SavedKeys::NumberOfDaimonds;
    const int price = coins ? r->price : r->diamondPrice;
    // A balance equal to the price is enough: 500 coins buy a weapon for 500 and leave 0. A
    // refusal returns before ownership, selection or wallet is touched.
    if (balance.read() < price) {
        if (enoughAmountText) enoughAmountText->text = refusalText(coins, price, balance.read());
        startSequence(showFor(notEnoughPanel, kNoticeSeconds));
        return;
    }
    SavedKeys::weaponOwned(r->name).write(1);
    clearEquipFlags();
    equip(currentCarIndex);
    // With the in-memory flag set, update() hides the buy buttons and another press returns at the
    // top.
    r->isUnlocked = true;
    const int left = wallet::add(balance, -price);
    if (MenuManager* strip = engine::Shared::get<MenuManager>())
        (coins ? strip->numberOfCoins : strip->numberOfDiamonds) = left;
    show(r->weaponIMG, true);
    if (GunName) GunName->text = r->name;
    startSequence(showFor(purchasePanel, kNoticeSeconds));
}

void GunsSelection::BackToMainMenu() { startSequence(leave(true)); }
void GunsSelection::GoToLoadout() { startSequence(leave(false)); }

Sequence GunsSelection::leave(bool toMainMenu) {
    if (weaponSelectionPanel)
        if (auto* anim = weaponSelectionPanel->getComponent<PanelAnimation>()) anim->playOutro();
    // Leaving drops the animator flag but not the saved selection, so the weapon remains equipped.
    Button* equipped = listButton(SavedKeys::SelectedCar.read());
    Animator* equippedAnim = equipped ? equipped->animator() : nullptr;
    if (equippedAnim) equippedAnim->setBool(kEquip, false);
    for (const auto& b : weaponButton)
        if (Animator* a = b ? b->animator() : nullptr) a->setTrigger(kNormal);
    if (equippedAnim) equippedAnim->setBool(kEquip, false);
    // The panel stays active for this half second so that its outro can be seen before it is
    // switched off.
    co_await seconds(kLeaveSeconds);
    show(weaponSelectionPanel, false);
    show(WeaponBG, false);
    show(Weapons, false);
    show(characterPage, true);
    show(characterBG, true);
    if (toMainMenu) {
        show(MainMenu, true);
        if (engine::Shared::get<PopUpManager>()) engine::Shared::get<PopUpManager>()->CheckPrivacyPolicyButton();
    } else {
        show(loadoutPanel, true);
    }
}
