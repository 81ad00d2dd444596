/*
 * Turns panel choices, pickups and the saved shop gun into a weapon switch. Each of these ends in
 * gunselection, which passes a weapon number to the scene's WeaponSelector and closes the panel.
 * Two numberings meet here: weapon numbers count the knife as 0, while shop indices (saved
 * SelectedCar, primaryWeapon, ownershipKeys) run one lower. showOffered asks offers about each
 * button at start, when the panel opens and after a pickup.
 */
#include "game/player/selectedguns.h"
#include "game/core/controlnames.h"

#include <algorithm>
#include <string>

#include "engine/controls/controls.h"
#include "engine/log/log.h"
#include "engine/math/saturating.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/scenes/scenedirector.h"
#include "engine/time/time.h"
#include "game/core/savedkeys.h"
#include "game/core/scenelist.h"
#include "game/core/showobject.h"
#include "game/player/playercontroller.h"
#include "game/player/playernames.h"
#include "game/player/weaponselector.h"

using namespace engine;

namespace {

constexpr float kRunningTimeScale = 1.0f;
constexpr double kGunSelectionSeconds = 2.0;
// Weapon 0, on every rig and never sold.
constexpr int kKnife = 0;

}  // namespace

const engine::FieldTable& SelectedGuns::publishedFields() {
    using C = SelectedGuns;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, count),
        FPS_FIELD(C, guns),
        FPS_FIELD(C, gunspanel),
        FPS_FIELD(C, weaponselect),
        FPS_FIELD(C, playercontroller),
        FPS_FIELD(C, primaryWeapon),
        FPS_FIELD(C, gunButtons),
        FPS_FIELD(C, ownershipKeys),
    });
    return table;
}

SelectedGuns::SelectedGuns() {
    operation("selectgun", [this](const Value&) { selectgun(); });
    operation("close", [this](const Value&) { close(); });
    operation("gunselection", [this](const Value& v) { gunselection(v.asInt()); });
    operation("PrimaryWeapon", [this](const Value&) { PrimaryWeapon(); });
    operation("restart", [this](const Value&) { restart(); });
    operation("pickedUp", [this](const Value& v) { pickedUp(v.asInt()); });
    operation("GunSelection", [this](const Value&) { startSequence(GunSelection()); });
}

void SelectedGuns::start() {
    showOffered();
    for (const auto& icon : primaryWeapon) show(icon, false);
    // This is the shop index itself: a saved 0 shows the first icon here, while the same gun is
    // weapon 1 to the selector.
    const int shopIndex = SavedKeys::SelectedCar.read();
    if (shopIndex < 0 || shopIndex >= static_cast<int>(primaryWeapon.size())) {
        // A stored index past the HUD's icons would read outside the list.
        if (!primaryWeapon.empty())
            Log::error("selectedguns: saved \"SelectedCar\" " + std::to_string(shopIndex) +
                       " has no weapon icon; none shown");
        return;
    }
    show(primaryWeapon[static_cast<size_t>(shopIndex)], true);
}

void SelectedGuns::update() {
    if (!Controls::buttonDown(controlnames::kInventory)) return;
    // The selector's own grid answers the control where the scene offers it.
    if (WeaponSelector* ws = weaponselect ? weaponselect.get() : findSelector(); ws && ws->offersGrid()) return;
    // The panel's own active flag is the open state, so after gunselection has closed it the next
    // press opens it again.
    if (gunspanel && gunspanel->activeSelf()) close();
    else selectgun();
}

void SelectedGuns::selectgun() {
    showOffered();
    show(gunspanel, true);
}

void SelectedGuns::close() {
    // selectgun leaves the time scale alone, so this matters when something else has changed it.
    // gunselection ends here too, even if the panel was never open.
    Time::setTimeScale(kRunningTimeScale);
    show(gunspanel, false);
}

WeaponSelector* SelectedGuns::findSelector() {
    // Replaces the cached selector on each call. update and offers come here only while the cache
    // is empty, whereas a switch searches afresh.
    weaponselect = object().scene().findObjectOfType<WeaponSelector>();
    return weaponselect.get();
}

void SelectedGuns::gunselection(int select) {
    if (WeaponSelector* ws = findSelector()) ws->switchNow(select);
    else
        Log::error("selectedguns: no weapon selector in the scene; weapon " + std::to_string(select) + " not selected");
    // Aiming is dropped and the panel closed even when no selector was found, so a failed choice
    // does not leave the panel open.
    if (playercontroller) playercontroller->aimingandcrouching = false;
    close();
}

void SelectedGuns::PrimaryWeapon() {
    // The selector checks the saved shop index against its weapons.
    WeaponSelector* ws = findSelector();
    // Without a selector the shop index is converted here, so a saved 2 becomes weapon 3; the
    // saturating add keeps a huge stored value from overflowing.
    gunselection(ws ? ws->shopWeapon() : engine::saturatingAdd(SavedKeys::SelectedCar.read(), 1));
}

void SelectedGuns::pickedUp(int weapon) {
    // Entered once however often it is picked up, and before showOffered, which asks offers about
    // it.
    if (std::find(pickedUp_.begin(), pickedUp_.end(), weapon) == pickedUp_.end()) pickedUp_.push_back(weapon);
    showOffered();
    gunselection(weapon);
}

bool SelectedGuns::offers(int weapon) {
    if (weapon == kKnife) return true;
    if (std::find(pickedUp_.begin(), pickedUp_.end(), weapon) != pickedUp_.end()) return true;
    // The gun the player came with.
    if (weapon == engine::saturatingAdd(SavedKeys::SelectedCar.read(), 1)) return true;
    // Weapon props mark what they hand over on the selector.
    if (WeaponSelector* ws = weaponselect ? weaponselect.get() : findSelector()) {
        const auto& had = ws->HaveWeapons;
        if (weapon >= 0 && weapon < static_cast<int>(had.size()) && had[static_cast<size_t>(weapon)]) return true;
    }
    // Weapon 3 is looked up at index 2. A number with no key counts as not owned.
    const int shop = weapon - 1;
    if (shop < 0 || shop >= static_cast<int>(ownershipKeys.size())) return false;
    const std::string& key = ownershipKeys[static_cast<size_t>(shop)];
    return key.empty() || SavedKeys::weaponOwned(key).read() != 0;
}

void SelectedGuns::showOffered() {
    // A button's place in the list is its weapon number, so the order of gunButtons matters.
    for (int n = 0; n < static_cast<int>(gunButtons.size()); ++n) show(gunButtons[static_cast<size_t>(n)], offers(n));
}

void SelectedGuns::restart() { Scenes::load(SceneList::CorridorsSceneName); }

Sequence SelectedGuns::GunSelection() { co_await seconds(kGunSelectionSeconds); }
