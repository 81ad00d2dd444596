/*
 * Checks the weapon models the player sees in hand: what they are built of, how they move with
 * clips and aiming, and how their table is read. Armed sets up a game with a player rig and draws
 * weapons through the selector; the tests then compare the model's place before and during a
 * movement. The last two tests need no rig and read the table directly, once as shipped and once
 * from a damaged text put in its place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/animation/clipplayer.h"
#include "engine/messages/messages.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/visual/shape.h"
#include "game/player/weaponselector.h"
#include "game/weapons/viewmodelmotion.h"
#include "scenes/contenttable.h"
#include "scenes/playerrig.h"
#include "scenes/viewmodels.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// The body and selector pointers refer to objects in this game's scene, so they must not be used
// after the Armed that holds them is gone.
struct Armed {
    TestGame g;
    SceneObject* body = nullptr;
    WeaponSelector* selector = nullptr;
    Armed() {
        body = playerrig::placePlayerRig({0, 0, 0});
        selector = body->getComponent<WeaponSelector>();
        g.runFrames(2);
    }
    // Draws weapon `n` and waits until it is up.
    SceneObject& draw(int n) {
        // The weapon is chosen by message, and the two seconds let the draw finish, so callers
        // measure a model at rest. n must be a valid index into Weapons: nothing checks it here.
        sendMessage(*body, "selectWeapon", Value(n));
        g.runFor(2.0);
        return selector->Weapons[static_cast<size_t>(n)]->object();
    }
};

// Throws instead of returning null, so callers can use the reference unchecked; the test framework
// reports the exception as a failure of that test.
Transform& modelOf(SceneObject& gun) {
    Transform* m = gun.transform().find(viewmodels::kModelName);
    if (!m) throw std::runtime_error("no model on " + gun.name);
    return *m;
}

}  // namespace

TEST(ViewModels, EveryWeaponInHandIsAModelOfShapedPartsWithGlovedHands) {
    Armed a;
    // Stops the test on a wrong count, since the loop below indexes weapons 0 to 10.
    ASSERT_EQ(a.selector->Weapons.size(), 11u);
    for (int n = 0; n < 11; ++n) {
        SceneObject& gun = a.draw(n);
        SCOPED_TRACE(gun.name);
        EXPECT_TRUE(gun.activeInHierarchy());
        Transform& model = modelOf(gun);
        int parts = 0, hands = 0;
        // Counts only shapes that are switched on, at any depth below the model, so hidden parts
        // don't help to reach the minimum. Hands are counted among the model's direct children
        // only.
        for (Shape* s : model.object().getComponentsInChildren<Shape>())
            if (s->enabled() && s->object().activeInHierarchy()) ++parts;
        for (Transform* c : model.children())
            if (c->object().name == "Hand") ++hands;
        EXPECT_GE(parts, 5);
        EXPECT_GE(hands, 1);
        // Not the plain slab it replaces: the gun object itself carries no shape.
        EXPECT_EQ(gun.getComponent<Shape>(), nullptr);
        // The muzzle flash stands at the front of the model, ahead of the hand on the grip.
        if (Transform* muzzle = model.find("Muzzle")) {
            // Measured in the model's own space, where z runs forward whichever way the player
            // faces. A weapon without a muzzle skips this check.
            const Vec3 flash = model.inverseTransformPoint(muzzle->position());
            EXPECT_GT(flash.z, 0.15f);
        }
    }
}

TEST(ViewModels, TheModelKicksOnAShotDipsForAReloadAndLowersWhenPutAway) {
    struct Case {
        int weapon;
        const char* clip;
        float seconds;  // into the clip
        // A true flag asks for that movement; a false one means it isn't checked, not that the
        // model must stay still in that direction.
        bool back, down, muzzleUp;
    };
    const Case cases[] = {
        {3, "fire", 0.02f, true, false, true},   {5, "fire", 0.05f, true, false, true},
        {3, "reload", 1.1f, false, true, false}, {5, "toReload", 0.2f, false, true, false},
        {1, "hide", 0.38f, false, true, false},  {6, "ready", 0.05f, false, true, false},
    };
    for (const Case& c : cases) {
        // Each case gets a new game, so no clip or stance carries over from the case before.
        Armed a;
        SceneObject& gun = a.draw(c.weapon);
        SCOPED_TRACE(gun.name + " " + c.clip);
        Transform& model = modelOf(gun);
        const Vec3 rest = model.localPosition();
        // The y of the turned forward vector shows the pitch: from level, a rise of 0.02 is a
        // muzzle lifted by a little over one degree.
        const Vec3 restForward = model.localRotation() * Vec3::forward();
        auto* clips = gun.getComponent<ClipPlayer>();
        ASSERT_TRUE(clips->play(c.clip));
        a.g.runFor(c.seconds);
        const Vec3 now = model.localPosition();
        const Vec3 forward = model.localRotation() * Vec3::forward();
        if (c.back) {
            EXPECT_LT(now.z, rest.z - 0.01f);
        }
        if (c.down) {
            EXPECT_LT(now.y, rest.y - 0.02f);
        }
        if (c.muzzleUp) {
            EXPECT_GT(forward.y, restForward.y + 0.02f);
        }
        // Once the clip is over the model is back where it rests.
        a.g.runFor(5.0);
        // This holds for "hide" as well: the dip lasts only as long as the clip and leaves no
        // offset on the model.
        EXPECT_LT((model.localPosition() - rest).magnitude(), 1e-4f);
    }
}

TEST(ViewModels, TheGunsStancesCarryTheModel) {
    // Aimed, the gun comes in to the middle of the view, its muzzle flash with it.
    Armed a;
    SceneObject& rifle = a.draw(3);
    Transform& model = modelOf(rifle);
    Transform* eye = a.body->transform().find(std::string(playerrig::kHeadName) + "/" + playerrig::kViewCameraName);
    ASSERT_NE(eye, nullptr);
    // Positions are taken in the view camera's space, where x is the sideways distance from the
    // middle of the view, so movement of the body doesn't affect them.
    const Vec3 hip = eye->inverseTransformPoint(model.position());
    a.g.hold("Aim");
    a.g.runFor(1.5);
    const Vec3 aimed = eye->inverseTransformPoint(model.position());
    EXPECT_LT(std::fabs(aimed.x), 0.02f) << "hip " << hip << ", aimed " << aimed;
    // Without this a model that always sat in the middle would pass the aimed check without having
    // moved.
    EXPECT_GT(std::fabs(hip.x), 0.1f) << "hip " << hip;
    Transform* muzzle = model.find("Muzzle");
    ASSERT_NE(muzzle, nullptr);
    // A model that is centred but turned aside would put its muzzle off the middle and fail here.
    EXPECT_LT(std::fabs(eye->inverseTransformPoint(muzzle->position()).x), 0.02f);
}

// The shipped table's hand: a glove of three sizes and a sleeve of its diameter and length.
TEST(ViewModels, TheShippedHandsSleeveIsItsDiameterAndLength) {
    TestGame g;
    const viewmodels::Table table = viewmodels::read();
    EXPECT_FLOAT_EQ(table.sleeve.x, 0.095f);
    EXPECT_FLOAT_EQ(table.sleeve.y, 0.42f);
    EXPECT_FLOAT_EQ(table.glove.y, 0.085f);
    EXPECT_EQ(g.log().errorCount(), 0);
}

// What the table cannot use is said once where it is; the rest of the table is read.
TEST(ViewModels, ADamagedEntryIsReportedWhereItIsAndTheRestIsRead) {
    TestGame g;
    // Has to be provided before read(). The entries mix usable and broken values, so the test can
    // tell a dropped value from a dropped entry.
    ContentTables::current().provide("viewmodels", R"({
        "colours": { "steel": "#808080", "mud": "brown" },
        "hold": "up", "hand": { "sleeve": [0.1, 0.4, 0.2], "gloveColour": "mud" },
        "weapons": [
            { "name": "Pistol", "kick": "hard", "muzzle": [0, 0],
              "parts": [ ["box", [0, 0, 0], [1, 1, 1], "steel"], ["cone", [0, 0, 0], [1, 1, 1], "steel"] ],
              "hands": [ { "at": [0, 0, 0] }, { "towards": [0, 1, 0] } ] },
            { "kick": 2 } ] })");
    const viewmodels::Table table = viewmodels::read();
    // The entry without a name is dropped whole, while Pistol stays despite its broken values: it
    // loses the "cone" part and the hand without "at", and keeps one of each.
    ASSERT_EQ(table.models.size(), 1u);
    const viewmodels::Model& pistol = table.models[0];
    EXPECT_EQ(pistol.parts.size(), 1u);
    EXPECT_EQ(pistol.hands.size(), 1u);
    EXPECT_FLOAT_EQ(pistol.kick, 1.0f);
    EXPECT_FALSE(pistol.muzzle.has_value());
    EXPECT_FLOAT_EQ(table.hold.y, 0.0f);
    // The refused three-number sleeve leaves the default 0.09, not the 0.095 of the shipped table.
    EXPECT_FLOAT_EQ(table.sleeve.x, 0.09f);
    for (const char* said :
         {"viewmodels.json: colours: \"mud\" is not a colour", "viewmodels.json: hold should be three numbers",
          "viewmodels.json: hand.sleeve: should be two numbers",
          "viewmodels.json: hand: \"gloveColour\" is not a colour",
          "viewmodels.json: weapons[0].kick should be a number",
          "viewmodels.json: weapons[0].muzzle: is not three numbers",
          "viewmodels.json: weapons[0].parts[1]: is not [kind, at, size, colour]",
          "viewmodels.json: weapons[0].hands[1]: has no \"at\"", "viewmodels.json: weapons[1]: has no name"})
        EXPECT_EQ(g.log().count(said), 1) << said;
    // Nine messages, each found once above, and nine errors in total: nothing else was reported.
    // The bad colour "mud" accounts for two, one where it is defined and one where gloveColour
    // uses it.
    EXPECT_EQ(g.log().errorCount(), 9);
}
