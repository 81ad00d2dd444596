// The in-match weapons panel: opens and closes it, and switches the player's
// weapon at once (no lowering motion) to a panel choice, a pickup's weapon or
// the gun equipped in the shop. The HUD shows the shop gun's icon. The panel
// offers what the player carries: the knife, the guns bought in the shop (by
// their saved ownership keys) and the guns picked up in this match. The
// "Inventory" control opens and closes it where the weapon selector offers no
// category grid of its own.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/sequences/sequence.h"

namespace engine {
class SceneObject;
}
class PlayerController;
class WeaponSelector;

class SelectedGuns : public engine::Component {
    FPS_COMPONENT(SelectedGuns, "selectedguns")
public:
    SelectedGuns();
    static const engine::FieldTable& publishedFields();

    void start() override;
    void update() override;

    void selectgun();
    // Time scale back to 1 and the panel hidden.
    void close();
    // Switches through the scene's weapon selector, drops aiming and closes the panel.
    void gunselection(int select);
    // The shop gun (saved "SelectedCar" + 1).
    void PrimaryWeapon();
    // A weapon picked up in this match: from now on the panel offers it. Then switches to it.
    void pickedUp(int weapon);
    // The panel offers weapon `weapon`: the knife, a gun bought in the shop, the
    // shop gun equipped, or one picked up in this match.
    bool offers(int weapon);
    void restart();
    engine::Sequence GunSelection();

    // Not read.
    int count = 0;
    std::vector<engine::Ref<engine::SceneObject>> guns;
    engine::Ref<engine::SceneObject> gunspanel;
    engine::Ref<WeaponSelector> weaponselect;
    engine::Ref<::PlayerController> playercontroller;
    // One icon per shop gun, by shop index.
    std::vector<engine::Ref<engine::SceneObject>> primaryWeapon;
    // The panel's button of each weapon, by weapon number; shown while the panel offers it.
    std::vector<engine::Ref<engine::SceneObject>> gunButtons;
    // The saved key of each shop gun's ownership, by shop index (weapon n + 1);
    // empty for a gun owned from the start.
    std::vector<std::string> ownershipKeys;

private:
    WeaponSelector* findSelector();
    void showOffered();

    std::vector<int> pickedUp_;
};
