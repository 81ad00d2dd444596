/*
 * Sets the player's health to zero and checks who learns of the death: nobody, the campaign
 * through a flag in CrossSceneState, or the team match through its spawn manager and kill
 * notification. The doubles for the match write into one list shared through calls(), so the order
 * between the two classes can be compared. Managers and HUD objects must exist before die(), which
 * runs the frame in which the controller reacts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/campaign/campaignmodemanager.h"
#include "game/campaign/killeffects.h"
#include "game/core/crossscenestate.h"
#include "game/core/gamemanager.h"
#include "game/player/raycastfire.h"
#include "game/teammatch/killnotificationcallback.h"
#include "game/teammatch/spawnmanager.h"
#include "playerfixture.h"

using namespace engine;
using playertest::PlayerFixture;

namespace {

// The list is a function-local static, so it outlives each test's world and has to be cleared by
// the fixture.
std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

// Recording doubles of the team match's manager and kill notification: they only write down what they are asked.
class RecordingSpawnManager : public SpawnManager {
public:
    void ReSpawnPlayer() override { calls().push_back("ReSpawnPlayer"); }
};

class RecordingKillNotification : public KillNotificationCallback {
public:
    void OnDeath() override { calls().push_back("OnDeath"); }
    void OnRespawn() override { calls().push_back("OnRespawn"); }
};

class PlayerDeath : public PlayerFixture {
protected:
    PlayerDeath() {
        calls().clear();
        // Starts from a known false, so a true seen later comes from the test's own death.
        CrossSceneState::current().playerDied = false;
    }

    static SceneObject* shown(const char* name) { return createObject(name); }

    GameManager* addGameManager() {
        auto* gm = createObject("GameManager")->addComponent<GameManager>();
        gm->headshot = shown("Headshot");
        gm->reloading = shown("Reloading");
        return gm;
    }
    // Writes the health directly instead of calling Damage, so the death is reached without a hurt
    // sound or a flash. Exactly 0 already counts as dead; the controller notices it in the
    // following frame.
    void die() {
        pc->hitpoints = 0;
        g.frame();
    }
};

}  // namespace

// The dead player stays active and playerDie stays false, so the body goes on running at zero
// health. The extra half second checks that this causes no errors.
TEST_F(PlayerDeath, WithNoModeManagerOnlyTheBannersGo) {
    settle();
    GameManager* gm = addGameManager();
    die();
    EXPECT_FALSE(gm->headshot->activeSelf());
    EXPECT_FALSE(gm->reloading->activeSelf());
    EXPECT_TRUE(body->activeSelf());
    EXPECT_FALSE(pc->playerDie);
    EXPECT_FALSE(CrossSceneState::current().playerDied);
    g.runFor(0.5);
    EXPECT_EQ(g.log().errorCount(), 0);
}

TEST_F(PlayerDeath, InTheCampaignTheManagerIsToldThroughItsFlag) {
    settle();
    createObject("Campaign")->addComponent<CampaignModeManager>();
    g.frame();
    // Checked with the manager already present, so the flag is tied to the death and not to the
    // manager's arrival.
    EXPECT_FALSE(CrossSceneState::current().playerDied);
    die();
    EXPECT_TRUE(CrossSceneState::current().playerDied);
    EXPECT_TRUE(body->activeSelf());
}

TEST_F(PlayerDeath, InATeamMatchTheRigGoesAndTheMatchTakesOver) {
    settle();
    // Both managers: the team match is asked first and the campaign is left alone.
    createObject("Campaign")->addComponent<CampaignModeManager>();
    auto* match = createObject("Match")->addComponent<RecordingSpawnManager>();
    SceneObject* deathCamera = createObject("DeathCamera");
    // Starts hidden, so that finding it active later proves the switch away from the player's
    // view.
    deathCamera->setActive(false);
    match->FpsPlayer = body;
    match->camera = deathCamera;
    // The notification sits on the body that is about to be hidden, yet both of its calls must
    // still arrive.
    body->addComponent<RecordingKillNotification>();

    auto* fire = createObject("Fire")->addComponent<RaycastFire>();
    // Any count other than zero would do; the death has to reset it.
    fire->playerkillAmount = 2;
    fire->currentmuzzle = &shown("Muzzle")->transform();
    fire->hitEffect = shown("HitMarker");
    auto* effects = createObject("KillEffects")->addComponent<KillEffects>();
    effects->killText = {shown("Hit 1"), shown("Hit 2")};
    effects->DoubleEffect = {shown("Double"), shown("Triple")};
    effects->hitConfirmationObject = shown("KillSound");
    GameManager* gm = addGameManager();

    die();
    EXPECT_TRUE(pc->playerDie);
    EXPECT_EQ(fire->playerkillAmount, 0);
    // Each of these was created active, so an inactive one was hidden by the death. The name is
    // printed because the loop would not show which one failed.
    for (SceneObject* hidden :
         {&fire->currentmuzzle->object(), fire->hitEffect.get(), effects->killText[0].get(), effects->killText[1].get(),
          effects->DoubleEffect[0].get(), effects->DoubleEffect[1].get(), effects->hitConfirmationObject.get(),
          gm->headshot.get(), gm->reloading.get()})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
    EXPECT_FALSE(body->activeSelf());
    EXPECT_TRUE(deathCamera->activeSelf());
    // Compared as a sequence: the manager is asked to respawn before the notification hears of the
    // death, and the respawn notice comes last.
    EXPECT_EQ(calls(), (std::vector<std::string>{"ReSpawnPlayer", "OnDeath", "OnRespawn"}));
    EXPECT_FALSE(CrossSceneState::current().playerDied);

    // The hidden rig does nothing more until the match brings it back.
    g.runFor(1.0);
    // Nothing in the test refills the health, so a repeated death report would show up as a fourth
    // entry.
    EXPECT_EQ(calls().size(), 3u);
}
