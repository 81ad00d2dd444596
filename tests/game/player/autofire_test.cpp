/*
 * Checks automatic fire, which watches what lies under the crosshair and raises a fire flag over
 * enemies. A HUD is built around one AutoFire, a character or tagged wall is put in front of the
 * view, and frames are stepped before the flags, crosshair, panel and animator triggers are read.
 * Detection and firing are separate: temp follows the enemy under the crosshair, while fire also
 * needs the switch to be on. The switch is read from the saved value at start, so that value has
 * to be written before the first frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/math/quat.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/boxcollider.h"
#include "engine/store/store.h"
#include "engine/ui/colour.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/player/autofire.h"
#include "game/player/playerinfo.h"
#include "game/player/weaponselector.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/deadbody.h"
#include "packages/enemyai/enemynames.h"
#include "packages/enemyai/enemytemplates.h"
#include "support/testgame.h"

using namespace engine;
using enemyai::EnemyNames;
using enemyai::EnemyTemplates;
using testing_support::TestGame;

namespace {

const Colour kDetectTint = Colour::fromBytes(183, 0, 0, 255);
// Where the view stands: characters placed at the origin face it.
constexpr Vec3 kEye{0, 1.0f, -5.0f};
// A quarter turn points the view along +x, away from everything placed at the origin.
const Quat kLookAway = Quat::euler(0, 90, 0);

// The object is inactive before any component is added, so a component put on it does not start.
SceneObject* hidden(const std::string& name) {
    SceneObject* o = createObject(name);
    o->setActive(false);
    return o;
}

// The HUD of the player rig around one AutoFire, with the view looking along +z.
// `saved`: the "AutoFire" value stored before the scene starts, if any.
struct FireHud {
    // The game member already exists when this body runs, and no frame has passed yet, so the
    // saved value is in place when AutoFire starts.
    explicit FireHud(std::optional<int> saved = std::nullopt) {
        if (saved) SavedKeys::AutoFire.write(*saved);
        view = createObject("View");
        view->transform().setPosition(kEye);
        SceneObject* hud = createObject("HUD");
        af = hud->addComponent<AutoFire>();
        af->cam = view->addComponent<Camera>();
        // The red crosshair and the enemy panel begin hidden, so a test that finds them shown
        // knows that AutoFire did it.
        af->RedCrosshair = hidden("RedCrosshair");
        af->OnBtn = createObject("OnBtn");
        af->OffBtn = createObject("OffBtn");
        af->EnemyInfo = hidden("EnemyInfo");
        af->EnemyName = createObject("EnemyName")->addComponent<Text>();
        af->EnemyHealthBar = createObject("EnemyHealthBar")->addComponent<Image>();
        for (const char* part : {"CrosshairTop", "CrosshairBottom"})
            af->crosshair.push_back(createObject(part)->addComponent<Image>());
        SceneObject* aim = createObject("Crosshair");
        animator = aim->addComponent<Animator>();
        // Only its AIM is read here, so the inventory itself sleeps.
        auto* selector = hidden("Inventory")->addComponent<WeaponSelector>();
        selector->AIM = aim;
        af->weapon_selector = selector;
    }

    void look(Quat q) { view->transform().setRotation(q); }
    bool shown(const Ref<SceneObject>& o) const { return o->activeSelf(); }
    Colour tint() const { return af->crosshair.front()->colour; }

    TestGame g;
    SceneObject* view;
    AutoFire* af;
    Animator* animator;
};

SceneObject* wall(const std::string& tag) {
    SceneObject* o = createObject("Wall " + tag);
    o->tag = tag;
    o->transform().setPosition({0, 1, 0});
    o->addComponent<BoxCollider>()->setSize({4, 4, 1});
    return o;
}

// The half turn makes the character face the view, which stands at z = -5.
SceneObject* character(const Template& kind, float hitPoints = 100.0f) {
    SceneObject* o = instantiate(kind, {0, 0, 0}, Quat::euler(0, 180, 0));
    o->getComponent<enemyai::CharacterDamage>()->hitPoints = hitPoints;
    return o;
}

}  // namespace

TEST(AimAssistAutoFireSwitch, StartFollowsTheSavedSwitch) {
    struct Case {
        std::optional<int> saved;
        bool sceneOn;  // as the scene placed the switch
        bool on;
        bool onButton, offButton;
    };
    // The saved value runs opposite to the switch: 0 or nothing means on, 1 means off. The first
    // three cases place the scene's switch the other way round, so only the saved value can give
    // the expected result.
    const Case cases[] = {
        {std::nullopt, false, true, true, false},  // a fresh install
        {0, false, true, true, false},
        {1, true, false, false, true},
        // Any other value leaves what the scene placed: both buttons shown here.
        {7, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "absent");
        FireHud h(c.saved);
        // Set before the first frame, as the scene would have it, so the start can override it or
        // leave it.
        h.af->auto_Fire = c.sceneOn;
        h.g.frame();
        EXPECT_EQ(h.af->auto_Fire, c.on);
        EXPECT_EQ(h.shown(h.af->OnBtn), c.onButton);
        EXPECT_EQ(h.shown(h.af->OffBtn), c.offButton);
    }
}

// Leaving the on state writes 1, which the next start reads as off, so the saved value and the
// flipped switch agree after each press.
TEST(AimAssistAutoFireSwitch, TheButtonSavesTheStateItLeavesAndFlips) {
    FireHud h;
    h.g.frame();
    ASSERT_TRUE(h.af->auto_Fire);

    h.af->Autofirecheck();
    EXPECT_FALSE(h.af->auto_Fire);
    EXPECT_EQ(SavedKeys::AutoFire.read(), 1);
    EXPECT_TRUE(h.shown(h.af->OffBtn));
    EXPECT_FALSE(h.shown(h.af->OnBtn));

    h.af->Autofirecheck();
    EXPECT_TRUE(h.af->auto_Fire);
    EXPECT_EQ(SavedKeys::AutoFire.read(), 0);
    EXPECT_FALSE(h.shown(h.af->OffBtn));
    EXPECT_TRUE(h.shown(h.af->OnBtn));
}

TEST(AimAssistAutoFire, FiresOverEnemiesOnlyAndStopsTheFrameTheCrosshairLeaves) {
    struct Case {
        std::string what;
        std::function<void()> place;
        bool enemy;
        bool panel;  // the enemy info panel shows
    };
    // The enemy tag alone is enough to fire, but the panel also needs a character to describe, so
    // the boss part shows none. Flesh with no character behind it counts as scenery.
    const Case cases[] = {
        {"soldier", [] { character(EnemyTemplates::soldier()); }, true, true},
        {"boss part", [] { wall(EnemyNames::kEnemyTag); }, true, false},
        {"friendly bot", [] { character(EnemyTemplates::friendlyBot()); }, false, false},
        {"scenery", [] { wall("Untagged"); }, false, false},
        {"stray flesh", [] { wall(EnemyNames::kFleshTag); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FireHud h;
        c.place();
        h.g.runFrames(5);
        EXPECT_EQ(h.af->fire, c.enemy);
        EXPECT_EQ(h.af->temp, c.enemy);
        EXPECT_EQ(h.shown(h.af->RedCrosshair), c.enemy);
        EXPECT_EQ(h.shown(h.af->EnemyInfo), c.panel);
        EXPECT_EQ(h.tint(), c.enemy ? kDetectTint : Colour::white());
        // Five frames have passed over the same enemy, so a count of 1 shows that the trigger is
        // set on arrival and not repeated every frame.
        EXPECT_EQ(h.animator->triggerCount("detect"), c.enemy ? 1 : 0);
        EXPECT_EQ(h.animator->triggerCount("vibrate"), c.enemy ? 1 : 0);
        if (!c.enemy) continue;

        h.look(kLookAway);
        h.g.frame();
        EXPECT_FALSE(h.af->fire);
        EXPECT_FALSE(h.af->temp);
        EXPECT_EQ(h.animator->triggerCount("detectOff"), 1);
        // The red goes after the off animation has had its moment.
        EXPECT_EQ(h.tint(), kDetectTint);
        // The tint and the red crosshair outlast the first frame away, but must be gone 0.15 s
        // later.
        h.g.runFor(0.15);
        EXPECT_EQ(h.tint(), Colour::white());
        EXPECT_FALSE(h.shown(h.af->RedCrosshair));
        EXPECT_EQ(h.animator->triggerCount("detectOff"), 1);
    }
}

TEST(AimAssistAutoFire, AFriendlyUnderTheCrosshairHidesTheEnemyPanel) {
    FireHud h;
    character(EnemyTemplates::soldier());
    // The friendly stands at z = -2, between the view and the soldier. It stays inactive at first
    // so that the soldier's panel can open.
    SceneObject* friendly = instantiate(EnemyTemplates::friendlyBot(), {0, 0, -2}, {});
    friendly->setActive(false);
    h.g.runFrames(2);
    ASSERT_TRUE(h.shown(h.af->EnemyInfo));
    // The view does not move: the panel must close because something else is now the first thing
    // under the crosshair.
    friendly->setActive(true);
    h.g.frame();
    EXPECT_FALSE(h.shown(h.af->EnemyInfo));
    EXPECT_FALSE(h.af->fire);
}

TEST(AimAssistAutoFire, SwitchedOffItDetectsButNeverFires) {
    // A saved 1 starts the switch off.
    FireHud h(1);
    character(EnemyTemplates::soldier());
    h.g.runFrames(3);
    EXPECT_FALSE(h.af->fire);
    EXPECT_TRUE(h.af->temp);
    EXPECT_TRUE(h.shown(h.af->RedCrosshair));

    // Switching on while the enemy is already detected starts the fire on the next frame, without
    // the crosshair having to leave and return.
    h.af->Autofirecheck();
    h.g.frame();
    EXPECT_TRUE(h.af->fire);
}

TEST(AimAssistAutoFire, SwitchingOffOverAnEnemyStopsTheFireAtOnce) {
    FireHud h;
    character(EnemyTemplates::soldier());
    h.g.runFrames(3);
    ASSERT_TRUE(h.af->fire);
    h.af->Autofirecheck();
    // No frame has run since the press, so the button itself must clear the flag. The frames after
    // it check that detection does not raise it again.
    EXPECT_FALSE(h.af->fire);
    h.g.runFrames(3);
    EXPECT_FALSE(h.af->fire);
}

TEST(AimAssistAutoFire, ThePanelShowsHealthAndTheBotsName) {
    struct Case {
        float hitPoints;
        std::shared_ptr<PlayerInfo> bot;
        float fill;
        std::string name;
    };
    // The bar fills by hit points out of 100 and stops at full: 40 gives 0.4 and 250 gives 1.0.
    // Only the case with a bot record changes the name.
    const Case cases[] = {
        {40, nullptr, 0.4f, "placed"},
        {250, nullptr, 1.0f, "placed"},
        {100, std::make_shared<PlayerInfo>(3, "Rex"), 1.0f, "Rex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitPoints);
        FireHud h;
        // A known text makes it visible when the name is left untouched.
        h.af->EnemyName->text = "placed";
        SceneObject* enemy = character(EnemyTemplates::soldier(), c.hitPoints);
        enemy->getComponent<enemyai::DeadBody>()->botRecord = c.bot;
        h.g.runFrames(2);
        EXPECT_FLOAT_EQ(h.af->EnemyHealthBar->fillAmount, c.fill);
        EXPECT_EQ(h.af->EnemyName->text, c.name);
    }
}

TEST(AimAssistAutoFire, UnwiredSceneValuesAreSkipped) {
    TestGame g;
    auto* af = createObject("HUD")->addComponent<AutoFire>();
    character(EnemyTemplates::soldier());
    g.runFrames(3);
    // Three frames without a camera log the problem only once.
    EXPECT_EQ(g.log().count("AutoFire: no view camera set"), 1);
    EXPECT_FALSE(af->fire);

    // With only the view wired, detection and fire still work.
    SceneObject* view = createObject("View");
    view->transform().setPosition(kEye);
    af->cam = view->addComponent<Camera>();
    g.runFrames(2);
    EXPECT_TRUE(af->fire);
    view->transform().setRotation(kLookAway);
    // Long enough for the delayed return of the crosshair to run as well, here with no crosshair,
    // panel or animator wired.
    g.runFor(0.2);
    EXPECT_FALSE(af->fire);
}
