/*
 * Keeps the active weapon and the reserves, and runs the switch, the hide and the inventory grid.
 * makeActive changes the active number at once, while selectWeapon swaps the visible objects after
 * the lowering motion. update polls the controls and starts a sequence when inventoryOn or
 * hideweapons differs from its old copy. currentweapon has two meanings: the active weapon's
 * number while the grid is closed, and the column in the current row while it is open, so the
 * grid's choice travels in weaponIndex instead.
 */
#include "game/player/weaponselector.h"
#include "game/core/controlnames.h"

#include "engine/audio/audiosource.h"
#include "engine/controls/controls.h"
#include "engine/log/log.h"
#include "engine/math/saturating.h"
#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/core/showobject.h"
#include "game/player/autoaiming.h"
#include "game/player/heldweapon.h"
#include "game/player/playercontroller.h"
#include "game/player/playernames.h"

using namespace engine;

namespace {

constexpr double kLowerSeconds = 0.5;  // the outgoing weapon's lowering motion before a switch
constexpr double kHideSeconds = 0.15;  // the lowering motion before a hide, and the wait before an unhide
constexpr int kStartingGrenades = 10;
// Blanks the ammunition text; reserve returns the same value for a number outside WeaponsAmmo.
constexpr int kNoAmmoDisplay = -1;
// In a row of two the second neighbour comes round to the selection itself, (0 + 2) % 2 = 0, so
// its slot is hidden.
constexpr int kFewestEntriesForTwoNeighbours = 3;

// The weapon categories of the grid, as indices into `weaponsprites`.
const std::vector<std::vector<int>> kGridRows = {
    {0, 1, 2, 3},     {4, 5, 6, 7, 8},
    {9, 10, 11, 12},  {13, 14, 15, 16, 17, 18, 32},
    {19, 20, 21, 22}, {23, 24, 25, 26, 27, 28, 29},
    {30, 31},
};

// Type name of the weapons' gun behaviour, which answers "Scope".
constexpr const char* kGunType = "genericShooter";


constexpr const char* kInventoryButton = controlnames::kInventory;
constexpr const char* kConfirmButton = controlnames::kFire;
constexpr const char* kRowAxis = controlnames::kHorizontal;
constexpr const char* kColumnAxis = controlnames::kVertical;

// A position past either end of a list of `count` comes round to the other end.
int wrapped(int at, int count) {
    // An overshoot of any size lands on the opposite end, not on a remainder: in a list of 4, 9
    // gives 0 and -3 gives 3.
    if (at < 0) return count - 1;
    if (at >= count) return 0;
    return at;
}

// A neighbour `ahead` places on, counted round the list.
int neighbour(int at, int ahead, int count) { return (at + ahead) % count; }

void play(const Ref<AudioSource>& source, const AudioClip& clip) {
    if (source && clip) source->playOneShot(clip);
}

}  // namespace

const engine::FieldTable& WeaponSelector::publishedFields() {
    using C = WeaponSelector;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, Weapons),
        FPS_FIELD(C, HaveWeapons),
        FPS_FIELD(C, WeaponsAmmo),
        FPS_FIELD(C, grenade),
        FPS_FIELD(C, lastGrenade),
        FPS_FIELD(C, selectInterval),
        FPS_FIELD(C, nextselect),
        FPS_FIELD(C, previousWeapon),
        FPS_FIELD(C, switchsound),
        FPS_FIELD(C, myaudioSource),
        FPS_FIELD(C, canswitch),
        FPS_FIELD(C, hideweapons),
        FPS_FIELD(C, oldhideweapons),
        FPS_FIELD(C, ammotext),
        FPS_FIELD(C, grenadetext),
        FPS_FIELD(C, weaponnametext),
        FPS_FIELD(C, weaponNames),
        FPS_FIELD(C, currentammo),
        FPS_FIELD(C, AIM),
        FPS_FIELD(C, oldAmmo),
        FPS_FIELD(C, oldTotalAmmo),
        FPS_FIELD(C, mycanvas),
        FPS_FIELD(C, inventoryOn),
        FPS_FIELD(C, oldinventoryOn),
        FPS_FIELD(C, uiswitchsound),
        FPS_FIELD(C, uiswitchsound2),
        FPS_FIELD(C, myaudio),
        FPS_FIELD(C, slotTemplate),
        FPS_FIELD(C, currentweapon),
        FPS_FIELD(C, currentrow),
        FPS_FIELD(C, vUI1),
        FPS_FIELD(C, vUI2),
        FPS_FIELD(C, hUI1),
        FPS_FIELD(C, hUI2),
        FPS_FIELD(C, sUI),
        FPS_FIELD(C, hUI1number),
        FPS_FIELD(C, hUI2number),
        FPS_FIELD(C, vUI1number),
        FPS_FIELD(C, vUI2number),
        FPS_FIELD(C, weaponIndex),
        FPS_FIELD(C, playercontrol),
        {"auto_Aming_Script", &C::autoAiming},
        FPS_FIELD(C, currentindex),
    });
    return table;
}

WeaponSelector::WeaponSelector() {
    operation("selecweapon", [this](const Value& v) { switchNow(v.asInt()); });
    operation("selectWeapon", [this](const Value& v) { startSequence(selectWeapon(v.asInt())); });
    operation("hidecurrentWeapon", [this](const Value& v) { startSequence(hidecurrentWeapon(v.asInt())); });
    operation("unhidecurrentWeapon", [this](const Value& v) { startSequence(unhidecurrentWeapon(v.asInt())); });
    // An operation takes a single Value, so the weapon number and the amount arrive together in
    // one string.
    operation("PickAmmo", [this](const Value& v) {
        if (const auto pair = parseIntPair(v.asString())) PickAmmo(pair->first, pair->second);
        else Log::error("PickAmmo wants a weapon number and an amount, got '" + v.asString() + "'");
    });
    operation("InitCurrentWeaponAmmo", [this](const Value& v) { InitCurrentWeaponAmmo(v.asInt()); });
    operation("UpdateCurrentWeaponAmmo", [this](const Value& v) { UpdateCurrentWeaponAmmo(v.asInt()); });
    operation("showAIM", [this](const Value& v) { showAIM(v.asInt() != 0); });
    operation("Scope", [this](const Value&) { Scope(); });
    operation("playSwithSound", [this](const Value&) { playSwithSound(); });
}

void WeaponSelector::awake() {
    playercontrol = getComponent<PlayerController>();
    for (const auto& w : Weapons)
        if (w) w->object().setActive(false);
    grenade = kStartingGrenades;
    // Sets the numbers without showing anything; start reads currentweapon and brings that weapon
    // up.
    makeActive(shopWeapon());
    canswitch = true;
    // Ownership set in the scene is overwritten here, whereas reserves that were filled in are
    // kept.
    HaveWeapons.assign(Weapons.size(), false);
    if (WeaponsAmmo.empty()) WeaponsAmmo.assign(Weapons.size(), 0);
}

void WeaponSelector::start() {
    startSequence(selectWeapon(currentweapon));
    inventoryOn = false;
    currentrow = 0;
    // Starting values only: gridMove works out all four neighbours again in each frame the grid is
    // open.
    hUI1number = 1;
    hUI2number = 2;
    vUI1number = saturatingAdd(currentweapon, 1);
    vUI2number = currentweapon + 2;
    // Must come before buildSlots, since makeSlot finds its icons through categorieslist.
    categorieslist = kGridRows;
    // Kept in a flag because gridOffered logs an error each time it finds a part missing.
    gridReady_ = gridOffered();
    if (gridReady_) buildSlots();
    showSlots(false);
}

void WeaponSelector::update() {
    showAmmunition();
    if (Controls::buttonDown(controlnames::kScope)) Scope();
    // Read before gridChanged, so a press starts its sequence in the same frame. A confirm inside
    // gridStep comes after that check and is noticed on the next update.
    readInventoryButton();
    gridChanged();
    if (gridReady_ && inventoryOn) {
        gridStep();
    } else {
        showSlots(false);
        // Written in every frame the grid is closed, so input returns whichever way it was closed,
        // and a false set elsewhere lasts only until the next update.
        if (playercontrol) playercontrol->respondstoInput = true;
    }
    followHideState();
}

int WeaponSelector::shopWeapon() const {
    const auto& key = SavedKeys::SelectedCar;
    const int count = static_cast<int>(Weapons.size());
    // The default shop gun as a weapon number, or weapon 0 when the list is too short to hold it.
    // A default of 0 gives weapon 1 in a list of five, but weapon 0 in a list of one.
    const int fallback = count > 0 && key.fallback + 1 >= count ? 0 : key.fallback + 1;
    // A value stored as another kind is reported by the store and reads as shop gun 0.
    const int saved = key.read();
    // With 5 weapons, saved values 0 to 3 name weapons 1 to 4 and a saved 4 is refused. Testing
    // before the addition also keeps a huge stored value from overflowing.
    if (saved >= 0 && saved < count - 1) return saved + 1;
    // A scene without weapons has nothing to choose from and nothing to report.
    if (count > 0)
        Log::error("weaponselector: saved \"SelectedCar\" = " + std::to_string(saved) + " names no weapon (" +
                   std::to_string(count) + " listed); starting with weapon " + std::to_string(fallback));
    return fallback;
}

void WeaponSelector::switchNow(int index) {
    Log::info("selecweapon: " + std::to_string(Weapons.size()) + " weapons");
    currentindex = index;
    // Turns off the whole list and not just the active weapon, so the result does not depend on
    // which one was showing.
    for (const auto& w : Weapons)
        if (w) w->object().setActive(false);
    SceneObject* weapon = weaponObject(index);
    if (!weapon && !Weapons.empty()) Log::error("selecweapon: there is no weapon " + std::to_string(index));
    // Active before it comes up: a weapon drawn for the first time adds its
    // reserve to the active weapon's count.
    makeActive(index);
    show(weapon, true);
    if (weapon) HeldWeapon::askAll(*weapon, [](HeldWeapon& w) { w.comeUp(); });
}

Sequence WeaponSelector::selectWeapon(int index) {
    // Taken before makeActive overwrites active_. Going from 2 to 5, active_ is 5 straight away,
    // weapon 2 is lowered and then hidden, and 5 is shown half a second later.
    previousWeapon = active_;
    makeActive(index);
    // A local copy, because another selectWeapon started during the wait would overwrite the
    // member.
    const int lowered = previousWeapon;
    if (SceneObject* w = weaponObject(lowered)) HeldWeapon::askAll(*w, [](HeldWeapon& held) { held.goDown(); });
    co_await seconds(kLowerSeconds);
    // Hiding comes before showing, so when both numbers are the same, as at start, the weapon ends
    // up visible.
    show(weaponObject(lowered), false);
    SceneObject* weapon = weaponObject(index);
    if (!weapon && !Weapons.empty()) Log::error("selectWeapon: there is no weapon " + std::to_string(index));
    show(weapon, true);
    if (weapon) HeldWeapon::askAll(*weapon, [](HeldWeapon& w) { w.comeUp(); });
}

// Each hide or show records the state it was started for, not the one current
// when it ends: a player who steps off the ladder during the wait then gets the
// weapon back, where recording the current state would leave it hidden for good.
Sequence WeaponSelector::hidecurrentWeapon(int index) {
    const bool hiding = hideweapons;
    if (SceneObject* w = weaponObject(index)) HeldWeapon::askAll(*w, [](HeldWeapon& held) { held.goDown(); });
    co_await seconds(kHideSeconds);
    show(weaponObject(index), false);
    oldhideweapons = hiding;
}

Sequence WeaponSelector::unhidecurrentWeapon(int index) {
    const bool hiding = hideweapons;
    co_await seconds(kHideSeconds);
    SceneObject* weapon = weaponObject(index);
    show(weapon, true);
    if (weapon) HeldWeapon::askAll(*weapon, [](HeldWeapon& w) { w.comeUp(); });
    oldhideweapons = hiding;
}

void WeaponSelector::PickAmmo(int weaponNumber, int amountAmmo) {
    int* reserve = reserveOf(weaponNumber);
    if (!reserve) {
        Log::error("PickAmmo: there is no weapon " + std::to_string(weaponNumber));
        return;
    }
    *reserve = saturatingAdd(*reserve, amountAmmo);
    // For a weapon that is not in hand, the stored reserve is all that changes.
    if (weaponNumber != active_) return;
    SceneObject* weapon = weaponObject(weaponNumber);
    // The weapon is told the new total and not the amount added: a reserve of 20 with 10 picked up
    // sends 30.
    const int count = *reserve;
    if (weapon && !HeldWeapon::askAll(*weapon, [count](HeldWeapon& w) { w.takeSelectorReserve(count); }))
        Log::error("Message \"pickAmmo\" has no receiver");
}

void WeaponSelector::InitCurrentWeaponAmmo(int amountAmmo) {
    if (WeaponsAmmo.empty()) WeaponsAmmo.assign(Weapons.size(), 0);
    // Adds instead of replacing, so cartridges picked up before the weapon was first drawn are
    // kept. UpdateCurrentWeaponAmmo, in contrast, overwrites the reserve with the count it is
    // given.
    if (int* reserve = reserveOf(active_)) *reserve = saturatingAdd(*reserve, amountAmmo);
}

void WeaponSelector::UpdateCurrentWeaponAmmo(int amountAmmo) {
    if (int* reserve = reserveOf(active_)) *reserve = amountAmmo;
}

void WeaponSelector::showAIM(bool on) { show(AIM, on); }

void WeaponSelector::Scope() {
    SceneObject* weapon = weaponObject(currentindex);
    if (!weapon) return;
    for (const auto& c : weapon->components()) {
        // The gun is found by type name and called through its operation table, so its class need
        // not be known here. The first live match ends the search, whether or not it has a Scope
        // operation.
        if (!c->alive() || std::string_view(c->typeName()) != kGunType) continue;
        if (const Operation* scope = c->operations().find("Scope")) (*scope)(Value());
        return;
    }
}

void WeaponSelector::playSwithSound() { play(myaudioSource, switchsound); }

SceneObject* WeaponSelector::weaponObject(int number) const {
    if (number < 0 || number >= static_cast<int>(Weapons.size())) return nullptr;
    const auto& w = Weapons[static_cast<size_t>(number)];
    return w ? &w->object() : nullptr;
}

int WeaponSelector::reserve(int number) const {
    // Callers take -1 to mean a weapon without ammunition, so an unknown number reads like a melee
    // weapon; TriggerClip then gives it nothing.
    if (number < 0 || number >= static_cast<int>(WeaponsAmmo.size())) return kNoAmmoDisplay;
    return WeaponsAmmo[static_cast<size_t>(number)];
}

int* WeaponSelector::reserveOf(int number) {
    if (number < 0 || number >= static_cast<int>(WeaponsAmmo.size())) return nullptr;
    // Points into the vector, so it must be used before WeaponsAmmo is resized or reassigned.
    return &WeaponsAmmo[static_cast<size_t>(number)];
}

// The grid is scene content: a scene without the slot template does not offer
// it; one that brings the template but not the rest is told what is missing.
bool WeaponSelector::gridOffered() const {
    if (!slotTemplate) return false;
    std::string missing;
    // The rows name icons up to index 32, and showGrid reads weaponsprites without a bounds check,
    // so too short a list has to keep the grid off.
    if (!mycanvas) missing = "no mycanvas";
    else if (static_cast<int>(weaponsprites.size()) < kGridIcons)
        missing = std::to_string(weaponsprites.size()) + " of the " + std::to_string(kGridIcons) + " weapon icons";
    if (missing.empty()) return true;
    Log::error("weaponselector: the inventory grid is off, it has " + missing);
    return false;
}

void WeaponSelector::makeActive(int number) {
    active_ = number;
    currentindex = number;
    // With the grid open this field holds the column, which a weapon number must not replace.
    if (!inventoryOn) currentweapon = number;
    // A number with no name leaves the previous name on display.
    if (weaponnametext && number >= 0 && number < static_cast<int>(weaponNames.size()))
        weaponnametext->text = weaponNames[static_cast<size_t>(number)];
}

void WeaponSelector::showAmmunition() {
    const int* reserve = reserveOf(active_);
    const int total = reserve ? *reserve : kNoAmmoDisplay;
    // The text is built again only when one of the two numbers has changed.
    if (currentammo != oldAmmo || total != oldTotalAmmo) {
        oldAmmo = currentammo;
        oldTotalAmmo = total;
        if (ammotext)
            ammotext->text = total == kNoAmmoDisplay ? "" : std::to_string(currentammo) + " / " + std::to_string(total);
    }
    if (grenadetext) grenadetext->text = std::to_string(grenade);
}

void WeaponSelector::readInventoryButton() {
    // canswitch and the ladder hold back closing as well as opening. The confirm button in
    // gridStep does not ask them, so it can still close the grid.
    if (!gridReady_ || !Controls::buttonDown(kInventoryButton) || !canswitch) return;
    if (playercontrol && playercontrol->climbladder) return;
    inventoryOn = !inventoryOn;
    play(myaudio, switchsound);
}

void WeaponSelector::gridChanged() {
    if (inventoryOn == oldinventoryOn) return;
    // Copied at once, so each opening or closing starts a single sequence.
    oldinventoryOn = inventoryOn;
    // hideweapons is not touched here: while it is false the sequence records false as well, and
    // followHideState does not bring the weapon back over the open grid. Closing selects
    // weaponIndex, the last highlighted entry, so the inventory button chooses it just as confirm
    // does.
    if (inventoryOn) startSequence(hidecurrentWeapon(active_));
    else startSequence(selectWeapon(weaponIndex));
}

void WeaponSelector::gridStep() {
    if (playercontrol) playercontrol->respondstoInput = false;
    // The column starts as the active weapon's number, which may lie past the row.
    currentrow = wrapped(currentrow, static_cast<int>(categorieslist.size()));
    // Needs a valid row first, since the row's length bounds the column. In row 0, with four
    // entries, active weapon 2 opens at column 2 and weapon 9 at column 0.
    currentweapon = wrapped(currentweapon, static_cast<int>(categorieslist[static_cast<size_t>(currentrow)].size()));
    gridMove();
    // Runs after the move and sets weaponIndex, so a confirm in this frame takes the entry now
    // shown.
    showGrid();
    if (Controls::buttonDown(kConfirmButton)) {
        play(myaudio, switchsound);
        inventoryOn = false;
    }
}

// One move per allowed moment, so a row move and a column move never share a frame.
void WeaponSelector::gridMove() {
    auto allowed = [this] { return Time::time() > nextselect && canswitch && !hideweapons; };
    auto moved = [this](const AudioClip& sound) {
        // With a positive selectInterval this makes the column test fail right after a row move,
        // and it makes a held stick repeat once per interval.
        nextselect = static_cast<float>(Time::time()) + selectInterval;
        play(myaudio, sound);
    };
    const int rows = static_cast<int>(categorieslist.size());
    const float rowStick = Controls::axis(kRowAxis);
    if (allowed() && rowStick != 0.0f) {
        // A negative axis goes to the next row and a positive one to the row before: of the seven
        // rows, row 6 is followed by row 0.
        currentrow = wrapped(currentrow + (rowStick < 0 ? 1 : -1), rows);
        // Rows hold from two to seven entries, so a kept column could lie past the end of the new
        // one.
        currentweapon = 0;
        moved(uiswitchsound);
    }
    // Taken after the row move, so the column wraps at the new row's length.
    const int columns = static_cast<int>(categorieslist[static_cast<size_t>(currentrow)].size());
    const float columnStick = Controls::axis(kColumnAxis);
    if (allowed() && columnStick != 0.0f) {
        currentweapon = wrapped(currentweapon + (columnStick > 0 ? -1 : 1), columns);
        moved(uiswitchsound2);
    }
    // The neighbours are always the two places after the selection, so they
    // also follow a row move (column 0).
    hUI1number = neighbour(currentrow, 1, rows);
    hUI2number = neighbour(currentrow, 2, rows);
    vUI1number = neighbour(currentweapon, 1, columns);
    vUI2number = neighbour(currentweapon, 2, columns);
}

void WeaponSelector::showGrid() {
    const std::vector<int>& row = categorieslist[static_cast<size_t>(currentrow)];
    auto icon = [this](int sprite) { return weaponsprites[static_cast<size_t>(sprite)]; };
    // A neighbouring row is shown by its first icon, which is also the entry a move to that row
    // selects.
    auto rowHead = [&](int r) { return icon(categorieslist[static_cast<size_t>(r)].front()); };
    show(sUI, true);
    show(hUI1, true);
    show(hUI2, true);
    show(vUI1, true);
    show(vUI2, static_cast<int>(row.size()) >= kFewestEntriesForTwoNeighbours);
    // Turns the grid position into an icon index, which gridChanged later passes to selectWeapon
    // as a weapon number, so weaponsprites and Weapons must share one order. Row 3, column 6 gives
    // 32.
    weaponIndex = row[static_cast<size_t>(currentweapon)];
    setIcon(sUI, icon(weaponIndex));
    if (sUI)
        if (auto* image = sUI->getComponent<Image>()) image->colour = selectColor;
    setIcon(hUI1, rowHead(hUI1number));
    setIcon(hUI2, rowHead(hUI2number));
    setIcon(vUI1, icon(row[static_cast<size_t>(vUI1number)]));
    setIcon(vUI2, icon(row[static_cast<size_t>(vUI2number)]));
}

void WeaponSelector::showSlots(bool on) {
    for (const auto* slot : {&vUI1, &vUI2, &hUI1, &hUI2, &sUI}) show(*slot, on);
}

void WeaponSelector::followHideState() {
    if (hideweapons == oldhideweapons) return;
    if (hideweapons) startSequence(hidecurrentWeapon(active_));
    else startSequence(unhidecurrentWeapon(active_));
}

void WeaponSelector::buildSlots() {
    // The first icons suit a selection at row 0, column 0: its next two entries, then the heads of
    // rows 1 and 2. showGrid replaces them once the grid opens.
    vUI1 = makeSlot("vUI1", selectedrowColor, vertical1, 0, 1);
    vUI2 = makeSlot("vUI2", selectedrowColor, vertical2, 0, 2);
    hUI1 = makeSlot("hUI1", deselectColor, horizontal1, 1, 0);
    hUI2 = makeSlot("hUI2", deselectColor, horizontal2, 2, 0);
    sUI = makeSlot("sUI", selectColor, selectedposition, -1, -1);
}

// `row` < 0: no icon yet (the selection's follows the grid).
SceneObject* WeaponSelector::makeSlot(const char* name, Colour tint, Vec2 at, int row, int entry) {
    // Call only after gridOffered has returned true: the template, the canvas and the icon list
    // are used here without a check.
    SceneObject* slot = instantiate(slotTemplate);
    slot->name = name;
    slot->transform().setParent(&mycanvas->transform(), false);
    if (auto* rect = slot->getComponent<RectTransform>()) rect->setAnchoredPosition(at);
    if (auto* image = slot->getComponent<Image>()) {
        image->colour = tint;
        if (row >= 0)
            image->picture = weaponsprites[static_cast<size_t>(
                categorieslist[static_cast<size_t>(row)][static_cast<size_t>(entry)])];
    }
    return slot;
}

void WeaponSelector::setIcon(const Ref<SceneObject>& slot, const Picture& icon) {
    if (!slot) return;
    if (auto* image = slot->getComponent<Image>()) image->picture = icon;
}
