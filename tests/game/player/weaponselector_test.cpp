/*
 * Drives a WeaponSelector through its start, its ammunition counts, the ladder and the inventory
 * grid, with recording guns in place of real weapons. A test writes saved values or fields, places
 * the selector and lets game time pass, because weapons come up and go down after a delay. Results
 * are read from which weapon objects are active, from the messages the guns heard, in order, and
 * from the HUD texts and the log. With nothing saved weapon 1 is the active one, which is why so
 * many checks look at index 1.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/store/store.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/player/playercontroller.h"
#include "game/player/weaponselector.h"
#include "playerfixture.h"
#include "scenes/playerrig.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// Stands in for a weapon: answers the selector's messages, and the scope
// forward, by name and keeps what it heard.
class RecordingGun : public Component {
    FPS_COMPONENT(RecordingGun, "genericShooter")
public:
    RecordingGun() {
        // The lambda keeps the pointer m by value. It points to a string literal, so it stays good
        // long after the loop has ended.
        for (const char* m : {"doNormal", "doRetract", "Scope"})
            operation(m, [this, m](const Value&) { heard.emplace_back(m); });
        // Records the number as well, because the tests must tell a new total from the amount
        // picked up.
        operation("pickAmmo", [this](const Value& v) { heard.push_back("pickAmmo " + v.asString()); });
    }
    std::vector<std::string> heard;
};

// Handles to a placed selector and its guns, where guns[n] is weapon n of the selector's list. It
// owns none of them, so it must not be used after the game is gone.
struct Selector {
    SceneObject* root = nullptr;
    WeaponSelector* ws = nullptr;
    std::vector<RecordingGun*> guns;

    bool shown(int n) const { return guns[static_cast<size_t>(n)]->object().activeSelf(); }
    // Used next to shown(n): together they prove that weapon n is up and that no other is.
    int shownCount() const {
        int count = 0;
        for (auto* g : guns) count += g->object().activeSelf() ? 1 : 0;
        return count;
    }
    // Returns a reference so that a test can clear the record before the step it wants to look at.
    std::vector<std::string>& heard(int n) { return guns[static_cast<size_t>(n)]->heard; }
};

// Adds `weapons` recording weapon objects under `root` and lists them on its selector.
void addWeapons(SceneObject& root, int weapons, Selector& s) {
    s.root = &root;
    s.ws = root.getComponent<WeaponSelector>();
    // The player rig brings its own selector, which is reused; a bare object gets a new one.
    if (!s.ws) s.ws = root.addComponent<WeaponSelector>();
    // In place of the rig's own weapons, if any.
    s.ws->Weapons.clear();
    // Stays empty unless the test's setup fills it.
    s.ws->WeaponsAmmo.clear();
    for (int i = 0; i < weapons; ++i) {
        SceneObject* w = createObject("Weapon " + std::to_string(i), &root.transform());
        // Both lists grow in the same order, which keeps guns[i] and Weapons[i] the same object.
        s.guns.push_back(w->addComponent<RecordingGun>());
        s.ws->Weapons.push_back(&w->transform());
    }
}

// A selector on a bare object with HUD texts: the selector wakes once all is set.
Selector placeSelector(int weapons, const std::function<void(WeaponSelector&)>& setup = {}) {
    Selector s;
    // The builder fills s through a reference, so instantiate() has to run before s is returned.
    const Template t("Player", [&](SceneObject& root) {
        addWeapons(root, weapons, s);
        s.ws->ammotext = createObject("AmmoText", &root.transform())->addComponent<Text>();
        s.ws->grenadetext = createObject("GrenadeText", &root.transform())->addComponent<Text>();
        // Runs inside the builder, after the weapons and texts exist, so it can replace any field
        // before the selector wakes.
        if (setup) setup(*s.ws);
    });
    instantiate(t);
    return s;
}

// The first weapon comes up between 0.4 and 0.6 seconds in, so by this time it has had its
// doNormal.
constexpr double kPastTheFirstSwitch = 0.6;

}  // namespace

TEST(WeaponSelectorStart, TheSavedShopGunIsTheWeaponThatComesUpHalfASecondIn) {
    struct Case {
        const char* what;
        std::optional<int> savedInt;
        const char* savedText;
        int wantWeapon;
        const char* wantLog;
    };
    // Four weapons: shop guns 0 to 2.
    const Case cases[] = {
        {"shop gun 0", 0, nullptr, 1, nullptr},
        {"shop gun 2", 2, nullptr, 3, nullptr},
        {"nothing saved", std::nullopt, nullptr, 1, nullptr},
        {"past the list", 3, nullptr, 1, "\"SelectedCar\" = 3 names no weapon"},
        {"negative", -1, nullptr, 1, "\"SelectedCar\" = -1 names no weapon"},
        {"largest int", INT_MAX, nullptr, 1, "names no weapon"},
        {"stored as text", std::nullopt, "two", 1, "\"SelectedCar\" holds a text where a whole number is read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        // Must be written before the selector is placed, since the choice is already made when
        // placeSelector() returns.
        if (c.savedInt) SavedKeys::SelectedCar.write(*c.savedInt);
        if (c.savedText) Store::setString(SavedKeys::SelectedCar.text, c.savedText);
        Selector s = placeSelector(4);
        EXPECT_EQ(s.ws->currentweapon, c.wantWeapon);

        g.runFor(0.4);
        EXPECT_EQ(s.shownCount(), 0);
        g.runFor(0.2);
        EXPECT_TRUE(s.shown(c.wantWeapon));
        EXPECT_EQ(s.shownCount(), 1);
        EXPECT_EQ(s.heard(c.wantWeapon), std::vector<std::string>{"doNormal"});
        if (c.wantLog) {
            EXPECT_TRUE(g.log().contains(c.wantLog));
        }
        // Exactly one error for a bad value: it is reported once and not again on later frames.
        EXPECT_EQ(g.log().errorCount(), c.wantLog ? 1 : 0);
    }
}

TEST(WeaponSelectorHud, ShowsClipAndReserveOfTheActiveWeaponAndNothingForMelee) {
    struct Case {
        int clip, reserve;
        const char* want;
    };
    // A reserve of 0 is still shown, as "5 / 0"; -1 marks a weapon without ammunition and blanks
    // the text.
    for (const Case& c : {Case{30, 120, "30 / 120"}, Case{5, 0, "5 / 0"}, Case{12, -1, ""}}) {
        SCOPED_TRACE(c.want);
        TestGame g;
        // Weapon 1 is active. The 7 and 9 around it would show up in the text if the wrong entry
        // were read.
        Selector s = placeSelector(3, [&](WeaponSelector& ws) { ws.WeaponsAmmo = {7, c.reserve, 9}; });
        s.ws->currentammo = c.clip;
        g.runFrames(2);
        EXPECT_EQ(s.ws->ammotext->text, c.want);
        EXPECT_EQ(s.ws->grenadetext->text, "10");
    }

    // A reload's new reserve shows at once.
    TestGame g;
    Selector s = placeSelector(3, [](WeaponSelector& ws) { ws.WeaponsAmmo = {0, 120, 0}; });
    s.ws->currentammo = 30;
    g.runFrames(2);
    s.ws->UpdateCurrentWeaponAmmo(90);
    g.frame();
    EXPECT_EQ(s.ws->ammotext->text, "30 / 90");
}

TEST(WeaponSelectorAmmo, APickupForAnotherWeaponIsSilentTheActiveOneHearsItsNewTotal) {
    TestGame g;
    // The reserves differ for weapons 1 and 2, so a pickup booked to the wrong weapon would be
    // noticed.
    Selector s = placeSelector(4, [](WeaponSelector& ws) { ws.WeaponsAmmo = {0, 50, 20, 0}; });
    g.runFor(kPastTheFirstSwitch);
    s.heard(1).clear();

    s.ws->PickAmmo(2, 10);
    EXPECT_EQ(s.ws->WeaponsAmmo, (std::vector<int>{0, 50, 30, 0}));
    EXPECT_TRUE(s.heard(1).empty());
    EXPECT_TRUE(s.heard(2).empty());

    s.ws->PickAmmo(1, 25);
    EXPECT_EQ(s.ws->WeaponsAmmo[1], 75);
    // The message carries the new total, 50 + 25 = 75, and not the 25 picked up.
    EXPECT_EQ(s.heard(1), std::vector<std::string>{"pickAmmo 75"});
    // Checked before the bad pickup below, which does write to the log.
    EXPECT_EQ(g.log().errorCount(), 0);

    // A prop naming a weapon the scene lacks changes nothing.
    s.ws->PickAmmo(9, 5);
    EXPECT_EQ(s.ws->WeaponsAmmo, (std::vector<int>{0, 75, 30, 0}));
    EXPECT_TRUE(g.log().contains("PickAmmo: there is no weapon 9"));
}

TEST(WeaponSelectorLoadout, TheImmediateSwitchShowsOnlyTheNewWeaponAndItsAmmunitionFollows) {
    TestGame g;
    Selector s = placeSelector(4, [](WeaponSelector& ws) { ws.WeaponsAmmo = {0, 50, 20, 0}; });
    g.runFor(kPastTheFirstSwitch);

    s.ws->switchNow(2);
    EXPECT_TRUE(s.shown(2));
    // Checked without running a frame, so the old weapon has to be gone within the call itself.
    EXPECT_EQ(s.shownCount(), 1);
    EXPECT_EQ(s.heard(2), std::vector<std::string>{"doNormal"});  // no lowering motion
    EXPECT_TRUE(g.log().contains("selecweapon: 4 weapons"));
    EXPECT_EQ(s.ws->currentindex, 2);

    // The counts, the HUD and the scope all act on the weapon now held.
    s.ws->PickAmmo(2, 10);
    EXPECT_EQ(s.heard(2).back(), "pickAmmo 30");
    s.ws->InitCurrentWeaponAmmo(5);
    // InitCurrentWeaponAmmo adds to the reserve and does not replace it: 20 + 10 from the pickup +
    // 5 = 35.
    EXPECT_EQ(s.ws->WeaponsAmmo, (std::vector<int>{0, 50, 35, 0}));
    s.ws->currentammo = 8;
    g.frame();
    EXPECT_EQ(s.ws->ammotext->text, "8 / 35");
    s.ws->Scope();
    EXPECT_EQ(s.heard(2).back(), "Scope");
    EXPECT_EQ(g.log().errorCount(), 0);
}

TEST(WeaponSelectorLadder, TheWeaponIsHiddenAFractionAfterClimbingStartsAndBackAfterLeaving) {
    TestGame g;
    Selector s = placeSelector(3);
    g.runFor(kPastTheFirstSwitch);
    s.heard(1).clear();

    s.ws->hideweapons = true;
    g.frame();
    // The lowering message goes out in the first frame, while the object stays visible for a
    // moment so that the motion can be seen.
    EXPECT_EQ(s.heard(1).front(), "doRetract");
    g.runFor(0.1);
    EXPECT_TRUE(s.shown(1));
    g.runFor(0.1);
    EXPECT_FALSE(s.shown(1));
    EXPECT_TRUE(s.ws->oldhideweapons);

    // Without this, front() would still be the doRetract from climbing on.
    s.heard(1).clear();
    s.ws->hideweapons = false;
    g.runFor(0.1);
    EXPECT_FALSE(s.shown(1));
    g.runFor(0.1);
    EXPECT_TRUE(s.shown(1));
    EXPECT_EQ(s.heard(1).front(), "doNormal");
    EXPECT_EQ(s.shownCount(), 1);
    EXPECT_FALSE(s.ws->oldhideweapons);
}

TEST(WeaponSelectorLadder, BrushingALadderForAFewFramesDoesNotLoseTheWeapon) {
    TestGame g;
    Selector s = placeSelector(3);
    g.runFor(kPastTheFirstSwitch);

    s.ws->hideweapons = true;
    g.runFrames(3);
    s.ws->hideweapons = false;
    // Longer than the delays for hiding and showing together, so a hide still pending from the
    // ladder would have struck by now and left the weapon gone.
    g.runFor(0.5);
    EXPECT_TRUE(s.shown(1));
    EXPECT_EQ(s.shownCount(), 1);
    EXPECT_FALSE(s.ws->oldhideweapons);
}

namespace {

// The player rig on a floor, its selector carrying a weapon for every grid
// icon and the grid's slot template, icons and canvas.
class WeaponSelectorGrid : public ::testing::Test {
protected:
    WeaponSelectorGrid() {
        playertest::box({-50, -1, -50}, {50, 0, 50}, "Floor");
        const Template slot("Slot", [](SceneObject& root) {
            root.addComponent<RectTransform>();
            root.addComponent<Image>();
        });
        // Wraps the real rig's template so that the recording weapons and grid parts are in place
        // before the selector wakes.
        const Template rig("Rig", [&](SceneObject& root) {
            playerrig::playerRigTemplate().build(root);
            addWeapons(root, WeaponSelector::kGridIcons, s);
            s.ws->slotTemplate = slot;
            s.ws->mycanvas = createObject("InventoryCanvas", &root.transform())->addComponent<RectTransform>();
            // The picture's name carries its index, so a test can tell which weapon a slot shows.
            for (int i = 0; i < WeaponSelector::kGridIcons; ++i)
                s.ws->weaponsprites.emplace_back("icon " + std::to_string(i));
        });
        instantiate(rig, playertest::kSpawn);
        pc = s.root->getComponent<PlayerController>();
        // Covers the first switch, so weapon 1 is up when a test begins. Grid times count from
        // this later start.
        g.runFor(1.0);
    }

    void openGrid() {
        g.press("Inventory");
        g.frame();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(s.ws->inventoryOn);
    }
    const Picture& icon(const Ref<SceneObject>& slot) const { return slot->getComponent<Image>()->picture; }

    TestGame g;
    Selector s;
    PlayerController* pc = nullptr;
};

}  // namespace

TEST_F(WeaponSelectorGrid, OpensOnlyOffTheLadderAndWhileSwitchingIsAllowed) {
    struct Case {
        const char* what;
        bool onLadder, canswitch;
    };
    // One condition blocks the grid in each case, so either is shown to be enough alone.
    for (const Case& c : {Case{"on a ladder", true, true}, Case{"reloading", false, false}}) {
        SCOPED_TRACE(c.what);
        pc->climbladder = c.onLadder;
        s.ws->canswitch = c.canswitch;
        g.press("Inventory");
        g.frame();
        EXPECT_FALSE(s.ws->inventoryOn);
        EXPECT_TRUE(s.shown(1));
    }
    pc->climbladder = false;
    s.ws->canswitch = true;

    s.heard(1).clear();
    openGrid();
    EXPECT_FALSE(pc->respondstoInput);
    EXPECT_TRUE(s.ws->sUI->activeSelf());
    EXPECT_EQ(s.heard(1).front(), "doRetract");
    g.runFor(0.2);
    EXPECT_EQ(s.shownCount(), 0);
}

TEST_F(WeaponSelectorGrid, MovesAreTwoSecondsApartAndWrapRoundTheRow) {
    openGrid();
    // Row 0 holds weapons 0 to 3; the column starts at the active weapon, 1.
    g.axis("Vertical", -1);
    std::vector<int> columns;
    std::vector<double> at;
    int last = s.ws->currentweapon;
    // The time limit ends the loop if the grid never moves. Three moves two seconds apart fit well
    // within it.
    while (columns.size() < 3 && Time::time() < 10.0) {
        g.frame();
        if (s.ws->currentweapon == last) continue;
        last = s.ws->currentweapon;
        columns.push_back(last);
        at.push_back(Time::time());
    }
    g.axis("Vertical", 0);
    // Row 0 has four entries, so the step after column 3 returns to column 0.
    EXPECT_EQ(columns, (std::vector<int>{2, 3, 0}));
    EXPECT_GT(at.front(), 2.0);  // the first move waits for the default nextselect
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 2.0);
    EXPECT_EQ(s.ws->vUI1number, 1);
    EXPECT_EQ(s.ws->vUI2number, 2);

    // Back from the first row: the last one, whose two entries leave no room for a second neighbour.
    g.axis("Horizontal", 1);
    ASSERT_TRUE(g.runUntil([this] { return s.ws->currentrow != 0; }, 2.5));
    g.axis("Horizontal", 0);
    EXPECT_EQ(s.ws->currentrow, 6);
    // While the grid is open currentweapon is the column within the row, and weaponIndex is the
    // place in the whole list: column 0 of row 6 is weapon 30.
    EXPECT_EQ(s.ws->currentweapon, 0);
    EXPECT_EQ(s.ws->weaponIndex, 30);
    EXPECT_EQ(icon(s.ws->sUI).name(), "icon 30");
    EXPECT_EQ(icon(s.ws->vUI1).name(), "icon 31");
    // The h slots show the first weapon of the next two rows, wrapping from row 6 to rows 0 and 1,
    // which start at 0 and 4.
    EXPECT_EQ(icon(s.ws->hUI1).name(), "icon 0");
    EXPECT_EQ(icon(s.ws->hUI2).name(), "icon 4");
    EXPECT_FALSE(s.ws->vUI2->activeSelf());
}

TEST_F(WeaponSelectorGrid, Fire1BringsUpTheChosenWeaponAndFreesThePlayer) {
    openGrid();
    g.axis("Horizontal", -1);  // next row: weapons 4 to 8
    ASSERT_TRUE(g.runUntil([this] { return s.ws->currentrow == 1; }, 2.5));
    // Let go at once, or the held axis would move the choice on again.
    g.axis("Horizontal", 0);
    EXPECT_EQ(s.ws->weaponIndex, 4);

    g.press("Fire1");
    g.frame();
    EXPECT_FALSE(s.ws->inventoryOn);
    g.runFor(0.6);
    EXPECT_TRUE(s.shown(4));
    EXPECT_EQ(s.shownCount(), 1);
    EXPECT_EQ(s.heard(4), std::vector<std::string>{"doNormal"});
    // Once the grid has closed, this is a place in the whole list again: 4, where it was column 0
    // of row 1.
    EXPECT_EQ(s.ws->currentweapon, 4);
    EXPECT_TRUE(pc->respondstoInput);
    EXPECT_FALSE(s.ws->sUI->activeSelf());
    EXPECT_EQ(g.log().errorCount(), 0);
}

namespace {

// Switching the flag off once does not hold the player when the selector has no grid: it is back
// on after a single frame.
TEST(WeaponSelectorInput, WithoutAGridThePlayerGetsItsInputBackEveryFrame) {
    playertest::PlayerWorld world;
    world.g.runFor(0.2);
    world.pc->respondstoInput = false;
    world.g.frame();
    EXPECT_TRUE(world.pc->respondstoInput);
}

}  // namespace
