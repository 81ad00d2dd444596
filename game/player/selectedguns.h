// The in-match weapons panel: opens and closes it, and switches the player's
// weapon at once (no lowering motion) to a panel choice, a pickup's weapon or
// the gun equipped in the shop. The HUD shows the shop gun's icon.
#pragma once
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/sequences/sequence.h"

namespace engine {
class SceneObject;
}
class playercontroller;
class weaponselector;

class selectedguns : public engine::Component {
    FPS_COMPONENT(selectedguns)
public:
    selectedguns();

    void start() override;

    void selectgun();
    // Time scale back to 1 and the panel hidden.
    void close();
    // Switches through the scene's weapon selector, drops aiming and closes the panel.
    void gunselection(int select);
    // The shop gun (saved "SelectedCar" + 1).
    void PrimaryWeapon();
    void restart();
    engine::Sequence GunSelection();

    // Not read.
    int count = 0;
    std::vector<engine::Ref<engine::SceneObject>> guns;
    engine::Ref<engine::SceneObject> gunspanel;
    engine::Ref<weaponselector> weaponselect;
    engine::Ref<::playercontroller> playercontroller;
    // One icon per shop gun, by shop index.
    std::vector<engine::Ref<engine::SceneObject>> primaryWeapon;

private:
    weaponselector* findSelector();
};
