// The player's weapon inventory: the weapon objects, the reserve ammunition of
// each, the grenades, the HUD ammunition and grenade numbers, and the switching
// of the visible weapon. A switch first asks the outgoing weapon to lower
// itself ("doRetract"), then swaps the active objects and asks the incoming one
// to come up ("doNormal"). While the player climbs (`hideweapons`) the weapon is
// lowered and hidden. A category grid of weapon icons, opened with "Inventory",
// is offered when the scene supplies its slot template and icons.
//
// Which weapon the indices act on: the selector keeps one active weapon (the one
// shown, or coming up). The ammunition counts, the ladder hide and the grid all
// follow it, and every switch path (`selecweapon`, `selectWeapon`) moves it.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/objects/template.h"
#include "engine/sequences/sequence.h"
#include "engine/ui/colour.h"
#include "engine/ui/picture.h"
#include "engine/ui/vec2.h"

namespace engine {
class AudioSource;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
class AutoAiming;
class PlayerController;

class WeaponSelector : public engine::Component {
    FPS_COMPONENT(WeaponSelector, "weaponselector")
public:
    WeaponSelector();
    static const engine::FieldTable& publishedFields();

    void awake() override;
    void start() override;
    void update() override;

    // The weapon number of the gun equipped in the shop (saved "SelectedCar" + 1).
    // A saved value that names no weapon of `Weapons`, or that is not a number,
    // is logged and gives the default shop gun.
    int shopWeapon() const;

    // Immediate switch, no lowering motion: the in-match loadout's path.
    void switchNow(int index);
    // Lowers the active weapon, and 0.5 s later shows weapon `index`.
    engine::Sequence selectWeapon(int index);
    // Lowers weapon `index` and hides it 0.15 s later.
    engine::Sequence hidecurrentWeapon(int index);
    // Shows weapon `index` again 0.15 s from now.
    engine::Sequence unhidecurrentWeapon(int index);
    void PickAmmo(int weaponNumber, int amountAmmo);
    void InitCurrentWeaponAmmo(int amountAmmo);
    void UpdateCurrentWeaponAmmo(int amountAmmo);
    void showAIM(bool show);
    // Forwards a scope button's press to the weapon's gun behaviour, if it has one.
    // The "Scope" control calls it too.
    void Scope();
    void playSwithSound();

    // By weapon number. Shop gun n is entry n + 1; entry 0 is never a shop gun.
    std::vector<engine::Ref<engine::Transform>> Weapons;
    // Set by weapon pickups; nothing reads it.
    std::vector<bool> HaveWeapons;
    // Reserve cartridges per weapon; -1 means no ammunition display (melee).
    std::vector<int> WeaponsAmmo;
    // Weapons read it before a throw; the grenade thrower lowers it.
    int grenade = 10;
    // Game time of the last grenade throw, kept by the weapons.
    float lastGrenade = 0.0f;
    float selectInterval = 2.0f;
    float nextselect = 2.0f;
    // The weapon the last `selectWeapon` lowered.
    int previousWeapon = 0;
    engine::AudioClip switchsound;
    engine::Ref<engine::AudioSource> myaudioSource;
    // Weapons clear it while they are busy (reloading) and set it again after.
    bool canswitch = true;
    // A reload cut off by putting its gun away left the player's climbing and
    // `canswitch` cleared, and the reloading indicator shown if that gun uses
    // it: the next of these weapons to come up gives them back. Kept here, with
    // the weapons it is shared between, for as long as the selector lives (one
    // scene); never published.
    struct CutReload {
        bool pending = false;
        bool indicator = false;
    };
    CutReload cutReload;
    // Written every frame by the player controller: true while climbing.
    bool hideweapons = false;
    // The last completed hide state.
    bool oldhideweapons = false;
    engine::Ref<engine::Text> ammotext;
    engine::Ref<engine::Text> grenadetext;
    // Shows the name of the weapon in hand (`weaponNames` by weapon number) after every switch.
    engine::Ref<engine::Text> weaponnametext;
    std::vector<std::string> weaponNames;
    // The clip of the active weapon; the weapon writes it every frame.
    int currentammo = 10;
    // The crosshair; the weapons show and hide it through showAIM.
    engine::Ref<engine::SceneObject> AIM;
    int oldAmmo = -1;
    int oldTotalAmmo = -1;

    // The category grid.
    engine::Ref<engine::RectTransform> mycanvas;
    bool inventoryOn = false;
    bool oldinventoryOn = false;
    engine::AudioClip uiswitchsound;   // row move
    engine::AudioClip uiswitchsound2;  // column move
    engine::Ref<engine::AudioSource> myaudio;
    engine::Colour selectColor, deselectColor, selectedrowColor;
    engine::Vec2 selectedposition, vertical1, vertical2, horizontal1, horizontal2;
    // One icon per weapon number; the grid needs kGridIcons of them.
    std::vector<engine::Picture> weaponsprites;
    engine::Template slotTemplate;
    // The active weapon's number while the grid is closed; the column while it is open.
    int currentweapon = 0;
    int currentrow = 0;
    engine::Ref<engine::SceneObject> vUI1;
    engine::Ref<engine::SceneObject> vUI2;
    engine::Ref<engine::SceneObject> hUI1;
    engine::Ref<engine::SceneObject> hUI2;
    engine::Ref<engine::SceneObject> sUI;
    int hUI1number = 1;
    int hUI2number = 2;
    int vUI1number = 1;
    int vUI2number = 2;
    // The weapon number picked in the grid.
    int weaponIndex = 0;
    // Grid rows (categories) of indices into `weaponsprites`, built at start.
    std::vector<std::vector<int>> categorieslist;
    static constexpr int kGridIcons = 33;

    engine::Ref<PlayerController> playercontrol;
    // Not read here.
    engine::Ref<AutoAiming> autoAiming;
    // The weapon Scope acts on.
    int currentindex = 0;

    // The weapon shown, or coming up.
    int activeWeapon() const { return active_; }
    // The reserve of weapon `number`; -1 (no ammunition display) for a weapon it does not list.
    int reserve(int number) const;
    // The category grid is offered (the scene brought its slot template and icons).
    bool offersGrid() const { return gridReady_; }

private:
    engine::SceneObject* weaponObject(int number) const;
    int* reserveOf(int number);
    bool gridOffered() const;
    void makeActive(int number);
    void showAmmunition();
    void readInventoryButton();
    void gridChanged();
    void gridStep();
    void gridMove();
    void showGrid();
    void showSlots(bool on);
    void followHideState();
    void buildSlots();
    engine::SceneObject* makeSlot(const char* name, engine::Colour tint, engine::Vec2 at, int row, int entry);
    static void setIcon(const engine::Ref<engine::SceneObject>& slot, const engine::Picture& icon);

    // The weapon shown, or coming up; survives the grid, where `currentweapon` is a column.
    int active_ = 0;
    bool gridReady_ = false;
};
