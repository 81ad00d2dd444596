// The small scene pieces as a player meets them in the gameplay scenes: the
// footsteps of the walk, the collider that leans out, the HUD's reload
// spinner and head-shot mark, the victory fanfare, the "MATCH OVER" line and
// the weapon crates.
#include "scenes/sceneprops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audiosource.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/physics.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/core/crossscenestate.h"
#include "game/core/gamemanager.h"
#include "game/core/prefkey.h"
#include "game/core/savedkeys.h"
#include "game/core/scenelist.h"
#include "game/player/footstepsoundloop.h"
#include "game/player/playercontroller.h"
#include "game/player/triggerweapon.h"
#include "game/player/weaponselector.h"
#include "game/teammatch/spawnmanager.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterregistry.h"
#include "packages/enemyai/enemylayers.h"
#include "packages/enemyai/shotdamage.h"
#include "scenes/campaignscene.h"
#include "scenes/matchscene.h"
#include "scenes/scenebuilders.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// Some tests load several scenes into the one game, and each load brings new objects. The helpers
// therefore search the current scene at every call, and pointers taken from them should not be
// kept across a load.
class ScenePieces : public ::testing::Test {
protected:
    // The cross-scene flags and the saved level are written before the load, so the scene starts
    // on level 0 with no death or win left over from earlier play.
    void loadCampaign() {
        CrossSceneState::current().playerDied = false;
        CrossSceneState::current().levelComplete = false;
        SavedKeys::CurrentLevel.write(0);
        g.loadScene(SceneList::CampaignIndex, PrefKey::GamePlaySceneName, buildCampaignScene);
        g.runFrames(2);
    }
    void loadMatch() {
        g.loadScene(SceneList::TDMIndex, PrefKey::TDMSceneName,
                    [](Scene& s) { matchscene::build(s, matchscene::Yards::TeamDeathmatch); });
        g.runFrames(2);
    }
    // Returns the first live object of that name, or null. Destroyed objects can still be in the
    // scene's list, so they are skipped; the crate test relies on this to see that a crate is
    // gone.
    SceneObject* named(const std::string& name) {
        for (const auto& o : g.scene().objects())
            if (!o->isDestroyed() && o->name == name) return o.get();
        return nullptr;
    }
    // Needs a loaded scene with a player in it: the search result is used without a null check, as
    // in the two helpers below.
    SceneObject& body() { return g.scene().findObjectOfType<PlayerController>()->object(); }
    // The count only grows while the scene lives, so silence shows as two equal readings, not as
    // zero.
    int footfalls() { return g.scene().findObjectOfType<FootstepSoundLoop>()->source->playCount(); }
    AudioSource& fanfare() { return *named(sceneprops::kVictorySoundName)->getComponent<AudioSource>(); }

    TestGame g;
};

}  // namespace

TEST_F(ScenePieces, TheWalkStepsAndStandingStillIsQuiet) {
    loadCampaign();
    g.runFor(1.0);
    EXPECT_EQ(footfalls(), 0) << "standing";
    g.axis("Vertical", 1);
    // One footfall every 0.4 s makes about five in these two seconds; asking for three leaves room
    // for the walk to get going.
    g.runFor(2.0);
    // A stride of 0.8 s has two footfalls.
    EXPECT_GE(footfalls(), 3);
    g.axis("Vertical", 0);
    // Gives the walk time to run out before the count is taken, so a last step is not mistaken for
    // one made while standing.
    g.runFor(1.5);
    const int stopped = footfalls();
    g.runFor(2.0);
    EXPECT_EQ(footfalls(), stopped) << "stopped";
}

// An enemy shot from the player's right at head height meets the collider
// that leans out only while the player peeks, and the player takes its damage.
TEST_F(ScenePieces, AShotAtTheLeaningHeadHurtsThePlayerThroughItsCollider) {
    loadCampaign();
    SceneObject* lean = named(sceneprops::kLeanColliderName);
    ASSERT_NE(lean, nullptr);
    // The ray starts 3 units to the player's right of the collider and runs 3 units back, ending
    // at the collider's own position. That position is read at every call, so the ray follows
    // wherever the collider has moved.
    auto shotFromTheRight = [&] {
        const Vec3 at = lean->transform().position();
        const Vec3 right = body().transform().right();
        return Physics::raycast(at + right * 3.0f, right * -1.0f, 3.0f, enemyai::EnemyLayers::shotMask());
    };
    // A hit on anything else counts as a miss, so a wall or the body in the way cannot pass for
    // the leaning head.
    auto leanHit = [&] {
        auto hit = shotFromTheRight();
        return hit && hit->object == lean;
    };
    EXPECT_FALSE(leanHit()) << "in cover";
    // Holding this input is what makes the player peek; the two frames let the lean take effect
    // before the shot.
    g.hold("Fire3");
    g.runFrames(2);
    const auto hit = shotFromTheRight();
    ASSERT_TRUE(hit && hit->object == lean);
    enemyai::ShotSource enemy;
    // Any faction other than the player's will do; it makes the shot an enemy's.
    enemy.faction = enemyai::CharacterAI::kPlayerFaction + 1;
    EXPECT_EQ(enemyai::ShotDamage::apply(*hit, 40.0f, enemy), enemyai::ShotOutcome::Player);
    // The ray met the lean collider, yet the loss shows on the controller of the body: 1000 less
    // 40 leaves 960.
    EXPECT_FLOAT_EQ(body().getComponent<PlayerController>()->hitpoints, 1000.0f - 40.0f);
    EXPECT_TRUE(g.log().contains("Player ko Damage Dena hai"));
    g.release("Fire3");
    g.runFrames(2);
    EXPECT_FALSE(leanHit()) << "back in cover";
    // The enemies still see one player, not its head's collider beside it.
    const auto& players = enemyai::CharacterRegistry::current().players();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].get(), &body());
}

TEST_F(ScenePieces, TheReloadSpinnerTurnsAndTheHeadshotMarkFlashesForASecond) {
    for (bool match : {false, true}) {
        SCOPED_TRACE(match ? "team match" : "campaign");
        match ? loadMatch() : loadCampaign();
        GameManager& gm = *g.scene().findObjectOfType<GameManager>();
        SceneObject* spinner = named(sceneprops::kReloadSpinnerName);
        ASSERT_NE(spinner, nullptr);
        gm.reloading->setActive(true);
        // Lets the spinner run once after being shown, so the two readings that follow are exactly
        // one frame apart.
        g.frame();
        const Quat before = spinner->transform().localRotation();
        g.frame();
        const Quat after = spinner->transform().localRotation();
        // Measures the size of the turn between two frames, 6 degrees, whatever its axis or
        // direction.
        EXPECT_NEAR(angleBetween(before, after), 6.0f, 0.01f);

        SceneObject* mark = named(sceneprops::kHeadshotMarkName);
        ASSERT_NE(mark, nullptr);
        EXPECT_FALSE(mark->activeSelf());
        gm.headshot->setActive(true);
        g.frame();
        EXPECT_TRUE(mark->activeSelf());
        // The readings at about 0.9 s and 1.1 s bracket the one second the mark stays up. It goes
        // out by itself, since nothing here hides the banner.
        g.runFor(0.9);
        EXPECT_TRUE(mark->activeSelf());
        g.runFor(0.2);
        EXPECT_FALSE(mark->activeSelf());
    }
}

TEST_F(ScenePieces, TheCompletePanelPlaysItsFanfare) {
    loadCampaign();
    CampaignModeManager& m = *g.scene().findObjectOfType<CampaignModeManager>();
    // Setting the shared flag stands for winning the level; the manager picks it up while frames
    // run and brings up the panel, here within 3 s.
    CrossSceneState::current().levelComplete = true;
    ASSERT_TRUE(g.runUntil([&] { return m.completePanel->activeSelf(); }, 3.0));
    // The panel has only just come on, so one more frame is run for the fanfare to start.
    g.frame();
    EXPECT_EQ(fanfare().playCount(), 1);
    EXPECT_TRUE(fanfare().isPlaying());
}

TEST_F(ScenePieces, AWonMatchPlaysTheFanfareAndMatchOverGivesWayToTheResultPanel) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        loadMatch();
        SpawnManager& m = *g.scene().findObjectOfType<SpawnManager>();
        // 20 to 10 is a win and 0 to 10 a loss. Calling TimeOver directly ends the match without
        // playing out its clock.
        m.PlayerScore = won ? 20 : 0;
        m.EnemiesScore = 10;
        m.TimeOver();
        g.frame();
        EXPECT_TRUE(m.VictoryPopUP->activeSelf());
        // The pop-up shows first and the result panel follows within 2 s, so the two states are
        // checked one after the other.
        ASSERT_TRUE(g.runUntil([&] { return m.GameCompletePanel->activeSelf(); }, 2.0));
        g.frame();
        EXPECT_FALSE(m.VictoryPopUP->activeSelf()) << "MATCH OVER is gone";
        // The scene is loaded afresh for each case, so the win's fanfare is not counted in the
        // lost match.
        EXPECT_EQ(fanfare().playCount(), won ? 1 : 0);
    }
}

TEST_F(ScenePieces, WalkingIntoAWeaponCrateMakesTheWeaponThePlayersOwn) {
    // The weapon numbers are places in HaveWeapons. They agree with the shop's order, where weapon
    // n + 1 is gun n: Crossbow is gun 7 and weapon 8, Thumper gun 9 and weapon 10.
    const struct {
        bool match;
        const char* crate;
        int weapon;
    } cases[] = {{false, "CrossbowCrate", 8}, {true, "ThumperCrate1", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crate);
        c.match ? loadMatch() : loadCampaign();
        SceneObject* crate = named(c.crate);
        ASSERT_NE(crate, nullptr);
        const auto& owned = body().getComponent<WeaponSelector>()->HaveWeapons;
        // Checked first because the lines below index the list; 10 needs at least eleven entries.
        ASSERT_GT(owned.size(), static_cast<size_t>(c.weapon));
        EXPECT_FALSE(owned[static_cast<size_t>(c.weapon)]);
        // Places the player at the crate, 0.8 lower, instead of walking there; the frames that
        // follow let the contact be noticed.
        body().transform().setPosition(crate->transform().position() - Vec3{0, 0.8f, 0});
        g.runFrames(3);
        EXPECT_TRUE(body().getComponent<WeaponSelector>()->HaveWeapons[static_cast<size_t>(c.weapon)]);
        // Null here means the pickup destroyed the crate, so it cannot be taken twice.
        EXPECT_EQ(named(c.crate), nullptr);
    }
}

// A weapon pickup has its sound on the manager, and the head-shot mark its
// stinger each time the banner shows it.
TEST_F(ScenePieces, PickupsAndHeadShotsAreHeard) {
    for (bool match : {false, true}) {
        SCOPED_TRACE(match ? "team match" : "campaign");
        if (match) loadMatch();
        else loadCampaign();
        GameManager* gm = g.scene().findObjectOfType<GameManager>();
        ASSERT_NE(gm, nullptr);
        EXPECT_TRUE(gm->GameManagerSource);
        EXPECT_EQ(gm->pickup.name(), "pickup");
        // Two showings prove the stinger plays anew each time and only once for each: the count
        // must read 1, then 2.
        for (int shown = 1; shown <= 2; ++shown) {
            gm->headshot->setActive(true);
            g.runFrames(2);
            AudioSource* stinger = named(sceneprops::kHeadshotMarkName)->getComponent<AudioSource>();
            ASSERT_NE(stinger->lastPlay(), nullptr);
            EXPECT_EQ(stinger->lastPlay()->clip.name(), "HeadshotMark");
            EXPECT_EQ(stinger->playCount(), shown);
            gm->headshot->setActive(false);
            // Longer than the second the mark stays lit, so it is off again before the banner's
            // next showing.
            g.runFor(1.5);
        }
    }
}
