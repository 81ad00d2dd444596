// A whole campaign level won the way a player wins it: the view turned at the
// soldiers with the look axes, automatic fire pulling the trigger of the real
// weapons, the quota met, the boss brought down, the complete panel paying
// (kills + head shots) x 10 + 500 coins and unlocking the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/loop/sharedinstances.h"
#include "engine/math/quat.h"
#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/core/controlnames.h"
#include "game/core/crossscenestate.h"
#include "game/core/prefkey.h"
#include "game/core/savedkeys.h"
#include "game/core/scenelist.h"
#include "game/player/playercontroller.h"
#include "game/player/playernames.h"
#include "game/player/weaponselector.h"
#include "packages/enemyai/bodypart.h"
#include "packages/enemyai/bossdamagereceiver.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/services/adsservice.h"
#include "scenes/campaignscene.h"
#include "scenes/playerrig.h"
#include "scenes/playerweapons.h"
#include "scenes/scenebuilders.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// The longest a level of four soldiers and a boss should take.
constexpr double kMostSeconds = 240.0;
// Share of the aiming error the player turns away in one frame.
constexpr float kSteer = 0.25f;
// A full look axis turns the view this many degrees a frame (the look
// controllers' sensitivity outside the aimed stance).
constexpr float kDegreesPerAxis = 6.0f;

float signedYaw(Vec3 from, Vec3 to) {
    return std::atan2(from.x * to.z - from.z * to.x, from.x * to.x + from.z * to.z) * kRad2Deg;
}

// The living enemy part nearest the eye: a soldier's body, or a part of the boss.
std::optional<Vec3> nearestTarget(Scene& scene, Vec3 eye) {
    std::optional<Vec3> best;
    float bestDistance = 1e9f;
    auto consider = [&](const Component& part, const enemyai::CharacterDamage* health) {
        if (!health || !health->hasHitPointsLeft() || !part.object().activeInHierarchy()) return;
        if (part.object().name != "Body") return;
        const Vec3 at = part.transform().position();
        const float d = (at - eye).magnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = at;
        }
    };
    for (const auto* part : scene.findObjectsOfType<enemyai::BodyPart>()) consider(*part, part->characterDamage());
    for (const auto* part : scene.findObjectsOfType<enemyai::BossDamageReceiver>()) consider(*part, part->owner());
    return best;
}

TEST(CampaignWin, TheRealWeaponsWinALevelTurnedByTheLookAxes) {
    TestGame g;
    SavedKeys::CurrentLevel.write(0);
    SavedKeys::LevelUnlock.write(0);
    SavedKeys::NumberOfCoins.write(0);
    // Bought in the shop, so the weapons panel offers it.
    SavedKeys::weaponOwned("Machine Gun").write(1);
    CrossSceneState::current().playerDied = false;
    CrossSceneState::current().levelComplete = false;
    g.loadScene(SceneList::CampaignIndex, PrefKey::GamePlaySceneName, buildCampaignScene);
    g.frame();
    CampaignModeManager& m = *engine::Shared::get<CampaignModeManager>();
    const Ref<SceneObject> complete = m.completePanel;
    SceneObject& body = *m.player;
    Transform& hud = *body.transform().find(playerrig::kHudName);
    Transform& eye = *body.transform().find(std::string(playerrig::kHeadName) + "/" + playerrig::kViewCameraName);

    // A HUD button, pressed as a finger would.
    auto press = [&](const char* name) {
        Transform* button = hud.find(name);
        if (!button) button = hud.find(std::string(playerweapons::kWeaponsPanelName) + "/GunsPanel/Window/" + name);
        return button && button->object().getComponent<Button>()->click();
    };
    bool tookMachineGun = false;
    bool aimed = false;
    double tookAt = 0;
    const bool won = g.runUntil(
        [&] {
            float turn = 0, tilt = 0;
            if (std::optional<Vec3> target = nearestTarget(g.scene(), eye.position())) {
                const Vec3 want = *target - eye.position();
                const Vec3 look = eye.forward();
                turn = signedYaw(want, look) * kSteer;
                const float wantPitch = std::atan2(want.y, std::hypot(want.x, want.z)) * kRad2Deg;
                const float lookPitch = std::atan2(look.y, std::hypot(look.x, look.z)) * kRad2Deg;
                tilt = (wantPitch - lookPitch) * kSteer;
            }
            g.axis(controlnames::kLookX, std::clamp(turn / kDegreesPerAxis, -1.0f, 1.0f));
            g.axis(controlnames::kLookY, std::clamp(tilt / kDegreesPerAxis, -1.0f, 1.0f));
            // Against the boss the player takes the machine gun from the weapons panel.
            // and aims down its sight for a tighter spread once it is drawn.
            if (!tookMachineGun && !g.scene().findObjectsOfType<enemyai::BossDamageReceiver>().empty()) {
                tookMachineGun = press("WeaponsButton") && press("Gun Machine Gun");
                tookAt = Time::time();
            }
            g.release("Aim");
            if (tookMachineGun && !aimed && Time::time() > tookAt + 1.2) {
                g.hold("Aim");
                aimed = true;
            }
            return complete->activeSelf() || CrossSceneState::current().playerDied || m.FailPanel->activeSelf();
        },
        kMostSeconds);
    ASSERT_TRUE(won) << "kills " << m.totalkilling << " of " << m.TotalEnemy;
    ASSERT_TRUE(complete->activeSelf()) << "the player fell with " << m.totalkilling << " kills";
    g.runFor(1.5);

    EXPECT_GE(m.totalkilling, 4) << "the first level's quota";
    const int coins = (m.totalkilling + m.totalHeadShot) * 10 + 500;
    // The panel counts its numbers up from 1, a step a frame.
    g.runUntil([&] { return m.totalRewardOnCompletion->text == std::to_string(coins); }, coins * g.frameTime() + 1.0);
    EXPECT_EQ(SavedKeys::NumberOfCoins.read(), coins);
    EXPECT_EQ(m.totalRewardOnCompletion->text, std::to_string(coins));
    // --print reaches the panel through the published fields.
    EXPECT_EQ(m.fields().find("totalRewardOnCompletion")->get(), std::to_string(coins));
    EXPECT_EQ(m.fields().find("TotalEnemyTxt")->get(),
              std::to_string(m.totalkilling) + "/" + std::to_string(m.TotalEnemy));
    EXPECT_EQ(SavedKeys::LevelUnlock.read(), 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_FALSE(services::AdsService::current().interstitialRequests().empty());
    EXPECT_EQ(services::AdsService::current().interstitialRequests().back(), "PlaceHolder_MainMenu");
    // The soldiers fell to the pistol, the boss to the machine gun.
    EXPECT_TRUE(tookMachineGun);
    EXPECT_LT(body.getComponent<WeaponSelector>()->WeaponsAmmo[1], 96);
    EXPECT_LT(body.getComponent<WeaponSelector>()->currentammo, 100);
}

}  // namespace
