// The guns shop: browse the weapons on a turntable, buy them with shop-wallet
// coins or diamonds, and equip one. The equipped weapon's shop index is saved
// under "SelectedCar"; every match gives the player that weapon. The shop's
// lists all run in the order of the shop catalogue (shop gun n is weapon n + 1
// of the player rig).
#pragma once
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

class CarBluePrint;

class GunsSelection : public engine::Component {
    FPS_COMPONENT(GunsSelection)
public:
    static constexpr float kNoticeSeconds = 2.0f;
    static constexpr float kRestartAppearanceSeconds = 0.01f;
    static constexpr float kLeaveSeconds = 0.5f;
    // The shop wallet's two balances as the player reads them, wherever they are shown.
    static constexpr const char* kShopCoinsName = "SHOP COINS";
    static constexpr const char* kShopGemsName = "SHOP GEMS";


    GunsSelection();


    static const engine::FieldTable& publishedFields();

    void awake() override;
    void start() override;
    void update() override;

    void ActiveCurrentWeapon(int index);
    void UnlockCar();
    void unlockForDiamonds();
    void BackToMainMenu();
    void GoToLoadout();

    bool owned(int index) const;
    // The not-enough notice: which wallet is short, by how much.
    static std::string refusalText(bool coins, int price, int balance);
    int count() const { return static_cast<int>(cars.size()); }

    std::vector<engine::Ref<CarBluePrint>> cars;
    std::vector<engine::Ref<engine::SceneObject>> carModels;
    std::vector<engine::Ref<engine::SceneObject>> weaponModels;
    std::vector<engine::Ref<engine::SceneObject>> weaponPNG;
    std::vector<engine::Ref<engine::Button>> weaponButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> buyButtonForDiamonds;
    engine::Ref<engine::Button> equipBtn;
    engine::Ref<engine::SceneObject> notEnoughPanel;
    engine::Ref<engine::Text> enoughAmountText;
    // Beside the buy buttons: the shop-wallet balance each of them charges.
    engine::Ref<engine::Text> coinWalletText;
    engine::Ref<engine::Text> diamondWalletText;
    // Texts that name the equipped weapon (the loadout page, the weapons page's slot).
    std::vector<engine::Ref<engine::Text>> equippedGunTexts;
    engine::Ref<engine::SceneObject> purchasePanel;
    engine::Ref<engine::Text> GunName;
    engine::Ref<engine::SceneObject> weaponParent;
    engine::Ref<engine::SceneObject> loadoutPanel;
    engine::Ref<engine::SceneObject> MainMenu;
    engine::Ref<engine::SceneObject> weaponSelectionPanel;
    engine::Ref<engine::SceneObject> WeaponBG;
    engine::Ref<engine::SceneObject> Weapons;
    engine::Ref<engine::SceneObject> characterPage;
    engine::Ref<engine::SceneObject> characterBG;

    // The weapon being browsed.
    int currentCarIndex = 0;

private:
    enum class Currency { Coins, Diamonds };
    void buy(Currency currency);
    void equip(int index);
    void clearEquipFlags();
    void showOnly(const std::vector<engine::Ref<engine::SceneObject>>& list, int index);
    void showBrowsedWeapon();
    void refreshBuyButton(engine::Button* button, int price, bool isOwned);
    engine::Button* listButton(int index) const;
    CarBluePrint* record(int index) const;
    engine::Sequence restartAppearance();
    engine::Sequence showFor(engine::Ref<engine::SceneObject> panel, float seconds);
    engine::Sequence leave(bool toMainMenu);
};
