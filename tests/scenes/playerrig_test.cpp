/*
 * Checks that the player rig built by one call to playerrig::placePlayerRig works as a whole
 * inside a bare TestGame scene. The tests read the rig in two ways: through typed component
 * members, and by name through the field and operation tables that scripts and content files use.
 * The later tests act on it as a player does, by switching weapons and by sending fingers through
 * the PointerRouter, then let frames run and read the HUD text, the body's yaw or the control
 * axes. Each test builds its own game and rig, so no weapon, hit point or finger carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/camera/camera.h"
#include "engine/controls/controls.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/charactermover.h"
#include "engine/ui/button.h"
#include "engine/ui/hittest.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/text.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/player/selectedguns.h"
#include "game/player/weaponselector.h"
#include "scenes/playerrig.h"
#include "scenes/playerweapons.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

// Wiring is compared by identity where it matters: the scene's main camera has to be the very
// transform the controller holds, and the weapon camera and weapon root have to hang below it, so
// that both follow the view.
TEST(PlayerRig, OneTemplateCarriesTheBodyViewAndHudAllWired) {
    // The rig call takes no scene, yet the body is then found in g.scene(), so the game has to
    // exist before the rig is placed.
    TestGame g;
    SceneObject* body = playerrig::placePlayerRig({1, 2, 3});
    g.frame();
    EXPECT_EQ(body->name, "playerController");
    EXPECT_EQ(body->tag, "Player");
    EXPECT_EQ(g.scene().findWithTag("Player"), body);
    EXPECT_NE(body->getComponent<CharacterMover>(), nullptr);
    EXPECT_NE(body->getComponent<PlayerRotate>(), nullptr);
    EXPECT_NE(body->getComponent<WeaponSelector>(), nullptr);

    auto* pc = body->getComponent<PlayerController>();
    ASSERT_NE(pc, nullptr);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(&Camera::main()->transform(), pc->mycamera.get());
    EXPECT_NE(Camera::main()->getComponent<CameraRotate>(), nullptr);
    ASSERT_NE(Camera::weapon(), nullptr);
    EXPECT_TRUE(Camera::weapon()->transform().isChildOf(pc->mycamera.get()));
    EXPECT_TRUE(pc->weaponroot->isChildOf(pc->mycamera.get()));
    // The headroom check must not see the body itself.
    EXPECT_FALSE(pc->mask.contains(body->layer));

    // Every scene reference the body reads is set.
    const char* references[] = {"mycamera",
                                "reference",
                                "healthtext",
                                "healthBar",
                                "hurtsounds",
                                "painflashtexture",
                                "myAudioSource",
                                "myAudioSource2",
                                "walkloop",
                                "runloop",
                                "crouchloop",
                                "climbloop",
                                "jumpclip",
                                "landclip",
                                "weaponroot",
                                "head",
                                "controller",
                                "rotatescript",
                                "inventory",
                                "sprintButton",
                                "AimButton",
                                "standAttackImage",
                                "crouchAttackImage",
                                "AimEnable",
                                "DamageIndicator",
                                "MainCanvas",
                                "focus"};
    for (const char* name : references) {
        const std::optional<Field> f = pc->fields().find(name);
        // The lookup yields an optional; asserting here stops the test on an unknown name before
        // the next line dereferences it.
        ASSERT_TRUE(f.has_value()) << name;
        // A reference is read as text, so one check serves objects, clips, images and lists alike;
        // empty text counts as not set.
        EXPECT_NE(f->get(), "") << name;
    }
    // The loop above only shows that the list is not empty, so the number of sounds is checked
    // apart.
    EXPECT_GE(pc->hurtsounds.size(), 2u);
    EXPECT_GT(pc->falldamage, 0.0f);
    // A second of frames runs the components' updates, so an error logged only once the rig is in
    // use also fails the test.
    g.runFor(1.0);
    EXPECT_EQ(g.log().errorCount(), 0);
}

// Names are the contract here: a field renamed in the controller breaks whatever sets it by text,
// even though the C++ still builds. The first list checks presence only, not values.
TEST(PlayerRig, TheControllerPublishesItsDataModelAndOperations) {
    TestGame g;
    auto* pc = playerrig::placePlayerRig({})->getComponent<PlayerController>();
    const char* names[] = {
        "respondstoInput",
        "jumpHeight",
        "specialJumpHeight",
        "jumpinterval",
        "nextjump",
        "maxhitpoints",
        "hitpoints",
        "regen",
        "gravity",
        "speed",
        "normalspeed",
        "runspeed",
        "crouchspeed",
        "crouchHeight",
        "normalHeight",
        "crouching",
        "camerahighposition",
        "cameralowposition",
        "cameranextposition",
        "cameranewpositionY",
        "dampTime",
        "paintrue",
        "forward",
        "right",
        "moveDirection",
        "localvelocity",
        "targetDirection",
        "targetVelocity",
        "climbladder",
        "ladderRotation",
        "ladderposition",
        "ladderforward",
        "climbdirection",
        "climbspeed",
        "canclimb",
        "addVector",
        "running",
        "canrun",
        "canrun2",
        "falldamage",
        "airTime",
        "falltreshold",
        "prevGrounded",
        "mask",
        "nextcheck",
        "aimingandcrouching",
        "playerDie",
    };
    for (const char* name : names) EXPECT_TRUE(pc->fields().find(name).has_value()) << name;
    for (const char* op : {"Damage", "crouchcheck", "wait", "AttackerDirection", "ApplyHitDirection"})
        EXPECT_TRUE(pc->operations().has(op)) << op;

    // Scripts and content files set them by text.
    ASSERT_TRUE(pc->fields().find("falldamage")->set("3.5"));
    // Reading the C++ member after a write by text shows that the table reaches the member itself
    // and not a copy.
    EXPECT_FLOAT_EQ(pc->falldamage, 3.5f);
    (*pc->operations().find("Damage"))(Value(12.5f));
    // The hit points start at 1000, and 1000 - 12.5 = 987.5. No frame runs in this test, so
    // regeneration cannot change the number before it is read.
    EXPECT_EQ(pc->fields().find("hitpoints")->get(), "987.5");
}

TEST(PlayerRig, CarriesTheWeaponsInTheAgreedNumbersWithTheKnifeShowingNoAmmunition) {
    TestGame g;
    auto* ws = playerrig::placePlayerRig({})->getComponent<WeaponSelector>();
    // The position in this table is the weapon's number, as used by switchNow, gunselection and
    // pickedUp: 0 is the knife, 3 the assault rifle, 9 the RPG. Inserting a weapon in the middle
    // would shift the numbers after it.
    const struct {
        const char* name;
        const char* component;
    } weapons[] = {{"Knife", "knife"},
                   {"Pistol", "genericShooter"},
                   {"Dual Pistols", "akimboShooter"},
                   {"Assault Rifle", "genericShooter"},
                   {"SMG", "genericShooter"},
                   {"Shotgun", "shotgun"},
                   {"Sniper", "sniper"},
                   {"Machine Gun", "machinegun"},
                   {"Crossbow", "crossbow"},
                   {"RPG", "RPG"},
                   {"Thumper", "Thumper"}};
    // Equal sizes are asserted because the loop indexes both lists with the same n.
    ASSERT_EQ(ws->Weapons.size(), std::size(weapons));
    for (size_t n = 0; n < std::size(weapons); ++n) {
        SCOPED_TRACE(n);
        const SceneObject& o = ws->Weapons[n]->object();
        EXPECT_EQ(o.name, weapons[n].name);
        bool found = false;
        // The std::string makes this a comparison of characters; the table holds plain C strings,
        // whose addresses say nothing about equality.
        for (const auto& c : o.components()) found = found || std::string(c->typeName()) == weapons[n].component;
        EXPECT_TRUE(found) << weapons[n].component;
    }
    g.runFor(1.0);
    ws->switchNow(0);
    g.runFor(1.0);
    // -1 marks a weapon without ammunition, which the HUD shows as empty text rather than as a
    // number.
    EXPECT_EQ(ws->WeaponsAmmo[0], -1);
    EXPECT_EQ(ws->ammotext->text, "");
    EXPECT_EQ(g.log().errorCount(), 0);
}

// The name under the ammunition follows every way the weapon in hand changes.
TEST(PlayerRig, TheHudNamesTheGunInHandAfterEverySwitch) {
    TestGame g;
    SceneObject* body = playerrig::placePlayerRig({});
    g.runFor(1.0);
    Transform* hud = body->transform().find(playerrig::kHudName);
    auto* name = hud->find("GunName")->object().getComponent<Text>();
    auto* guns = hud->find(playerweapons::kWeaponsPanelName)->object().getComponent<SelectedGuns>();
    EXPECT_EQ(name->text, "Pistol") << "the shop's first gun, equipped on a fresh store";

    // The steps run in order on one rig, each starting from the weapon the last one left: Pistol,
    // Assault Rifle, RPG, Knife, Pistol. Neighbours always differ, so a label that fails to update
    // cannot pass by chance.
    const struct {
        const char* how;
        std::function<void()> doIt;
        const char* shows;
    } steps[] = {
        {"panel", [&] { guns->gunselection(3); }, "Assault Rifle"},
        {"pickup on layer 25", [&] { guns->pickedUp(9); }, "RPG"},
        {"inventory",
         [&] {
             // The inventory is opened by its control first, and two frames pass before the
             // knife's button inside the panel is clicked.
             g.press("Inventory");
             g.runFrames(2);
             hud->find(std::string(playerweapons::kWeaponsPanelName) + "/GunsPanel/Window/Gun Knife")
                 ->object()
                 .getComponent<Button>()
                 ->click();
         },
         "Knife"},
        {"respawn", [&] { guns->PrimaryWeapon(); }, "Pistol"},
    };
    for (const auto& step : steps) {
        step.doIt();
        // One frame is all the label gets to follow the switch.
        g.frame();
        EXPECT_EQ(name->text, step.shows) << step.how;
    }
}

// The HUD at 1280 x 720: a finger on the stick pushes the move axes, a drag on the look area
// turns the body, and a drag that starts on a button presses the button and never turns.
TEST(PlayerRig, TheStickAndTheLookAreaTakeFingersAndAButtonKeepsItsOwn) {
    TestGame g;
    SceneObject* body = playerrig::placePlayerRig({0, 0, 0});
    auto& router = g.engine().system<PointerRouter>();
    router.setScreen(1280, 720);
    g.frame();
    // Lays the HUD out at the same 1280 x 720 the router was given, so the rectangle's pixels are
    // valid finger positions. It uses EXPECT because ASSERT cannot return from a lambda that
    // yields a value; the empty rectangle avoids calling front() on an empty list.
    auto centreOf = [&](const char* name) {
        const UiLayout layout = layoutUi(g.scene(), 1280, 720);
        const auto shown = shownWidgetsNamed(layout, name);
        EXPECT_EQ(shown.size(), 1u) << name;
        return shown.empty() ? PixelRect{} : shown.front()->visible();
    };
    auto* yaw = body->getComponent<PlayerRotate>();
    // Moves finger 3 in ten equal steps with a frame after each, so the look receives the drag as
    // motion over several frames; a drag of -400 goes 40 pixels a step. The two frames after the
    // release let the input settle before anything is read.
    auto drag = [&](float x, float y, float dx, float dy) {
        router.fingerDown(3, x, y);
        for (int i = 1; i <= 10; ++i) {
            router.fingerMove(3, x + dx * i / 10, y + dy * i / 10);
            g.frame();
        }
        router.fingerUp(3, x + dx, y + dy);
        g.runFrames(2);
    };

    EXPECT_EQ(hitTest(g.scene(), 1280, 720, 640, 360).object->name, "LookArea") << "the crosshair's place";
    const PixelRect fire = centreOf("FireButton");
    // The finger travels 400 pixels to the left of where it went down, but it still belongs to the
    // button, so the yaw has to stay exactly 0.
    drag(fire.centreX(), fire.centreY(), -400, 0);
    EXPECT_EQ(yaw->rotationX, 0) << "a drag from the fire button";
    EXPECT_EQ(Controls::axisRaw("Mouse X"), 0);

    // A third of the screen's width to the right: 427 pixels of 720, about 60 degrees at sensitivity 6.
    drag(400, 300, 1280 / 3.0f, 0);
    // The yaw was still 0 before this drag, so the angle comes from this drag alone.
    EXPECT_NEAR(yaw->rotationX, 60.5f, 0.5f);

    const PixelRect stick = centreOf("MoveStick");
    // One pixel inside the stick's top edge: screen y grows downwards, so subtracting half the
    // height pushes forward. The missing pixel is why Vertical is only near 1, while the centred x
    // leaves Horizontal at exactly 0.
    router.fingerDown(4, stick.centreX(), stick.centreY() - stick.height / 2 + 1);
    g.frame();
    EXPECT_NEAR(Controls::axisRaw("Vertical"), 1, 0.02f);
    EXPECT_EQ(Controls::axisRaw("Horizontal"), 0);
    // Lifting the finger has to bring the axis back to 0 within one frame, or the body would keep
    // walking.
    router.fingerUp(4, stick.centreX(), stick.centreY());
    g.frame();
    EXPECT_EQ(Controls::axisRaw("Vertical"), 0);
}
