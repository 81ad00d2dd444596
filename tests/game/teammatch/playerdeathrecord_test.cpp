// The player's death in a team match, made by the real sources of the game:
// a bot's shot, a blast and a fall each yield one record naming its attacker
// (or none) and weapon, carried by the player's death events; the kill feed
// credits its attacker, and a death whose record names no one else goes to
// the attacker the player remembers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audiosource.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "game/core/gameevents.h"
#include "game/core/savedkeys.h"
#include "game/player/playercontroller.h"
#include "game/player/playerfixture.h"
#include "game/player/raycastfire.h"
#include "game/teammatch/killnotificationcallback.h"
#include "game/weapons/explosionforce.h"
#include "matchfixture.h"
#include "packages/enemyai/charactergun.h"
#include "packages/enemyai/difficulty.h"
#include "packages/enemyai/enemytemplates.h"
#include "scenes/playerrig.h"

using namespace engine;

namespace {

// A hand grenade belongs to no weapon of the table.
constexpr int kNoWeapon = -1;

// Holds the death listeners.
class Listener : public Component {
    FPS_COMPONENT(Listener)
};

class PlayerDeathRecord : public ::testing::Test {
protected:
    void SetUp() override {
        SavedKeys::PlayerName.write("Me");
        match.build([&] {
            playertest::box({-50, -1, -50}, {50, 0, 50}, "Floor");
            rig = playerrig::placePlayerRig({0, 0.05f, 0});
            rig->addComponent<KillNotificationCallback>();
        });
        // The match hides the rig at its death and brings it back.
        match.m->FpsPlayer = rig;
        pc = rig->getComponent<PlayerController>();
        auto* ears = createObject("Ears")->addComponent<Listener>();
        GameEvents::current().playerDied.listen(*ears, [this](const PlayerDeath& d) {
            deaths.push_back(
                {d.record.victim, d.record.attacker ? d.record.attacker->attackerName() : "none", d.record.weapon});
        });
        GameEvents::current().characterDied.listen(*ears, [this](const CharacterDeath& d) {
            if (d.record.victim == rig) ++playerCharacterDeaths;
        });
        g.runFor(1.5);
    }

    // An enemy bot of the package playing team B's profile `i` with gun
    // number `gun`, standing 10 units ahead of the player; it holds its fire.
    enemyai::CharacterGun* enemyBot(size_t i, int gun) {
        PlayerInfoPtr profile = match.roster->TeamBPlayers[i];
        profile->botGunID = gun;
        SceneObject* o = instantiate(matchfixture::packageBot(enemyai::EnemyTemplates::enemyBot(), true),
                                     rig->transform().position() + Vec3{0, 0, 10}, Quat::euler(0, 180, 0));
        auto* difficulty = o->getComponent<enemyai::Difficulty>();
        difficulty->fireRate = 0;
        o->getComponent<TdmAI>()->takeProfile(profile);
        g.frame();
        difficulty->aimError = 0;
        return o->getComponent<enemyai::CharacterGun>();
    }
    void shootThePlayer(enemyai::CharacterGun& gun, float damage) {
        gun.getComponent<enemyai::Difficulty>()->damage = damage;
        gun.fireAt(rig->transform().position() + Vec3{0, 1.0f, 0});
    }
    // A blast at the player's feet set off by `by` with weapon `weapon`.
    void blastAtThePlayer(const enemyai::AttackerRecordPtr& by, int weapon) {
        const Template blast("Explosion", [](SceneObject& root) {
            root.addComponent<AudioSource>()->playOnAwake = false;
            root.addComponent<ExplosionForce>()->damage = 150;
        });
        instantiate(ExplosionForce::setOffBy(blast, by, weapon), rig->transform().position(), Quat{});
    }
    std::string lastFeedKiller() {
        auto entries = match.feed();
        return entries.empty() ? "" : entries.back()->Killer;
    }

    testing_support::TestGame g{5};
    matchfixture::Match match{g};
    SceneObject* rig = nullptr;
    PlayerController* pc = nullptr;
    struct Death {
        SceneObject* victim;
        std::string attacker;
        int weapon;
    };
    std::vector<Death> deaths;
    int playerCharacterDeaths = 0;
};

}  // namespace

TEST_F(PlayerDeathRecord, AShotABlastAndAFallEachYieldOneRecordWithItsAttackerAndWeapon) {
    const PlayerInfoPtr& shooter = match.roster->TeamBPlayers[1];
    enemyai::CharacterGun* gun = enemyBot(1, 4);
    struct Case {
        const char* cause;
        std::function<void()> kill;
        std::string attacker;
        int weapon;
        // Whom the kill feed's line names.
        std::string feedKiller;
    };
    const std::vector<Case> cases = {
        {"a bot's shot", [&] { shootThePlayer(*gun, 5000); }, shooter->playerName, 4, shooter->playerName},
        // The player's own grenade: the record says so; the feed gives it to
        // the last attacker, as a death with no new hit.
        {"the player's own blast",
         [&] {
             pc->hitpoints = 100;
             blastAtThePlayer(engine::Shared::get<RaycastFire>()->killerinfo, kNoWeapon);
         },
         "Me", kNoWeapon, shooter->playerName},
        {"a fall",
         [&] {
             pc->falldamage = 1000;
             pc->fallThreshold = 0.2f;
             rig->transform().setPosition(rig->transform().position() + Vec3{0, 6, 0});
         },
         "none", kNoWeapon, shooter->playerName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        deaths.clear();
        ASSERT_GT(pc->hitpoints, 0);
        const int shooterKills = shooter->playerKills;
        c.kill();
        ASSERT_TRUE(g.runUntil([&] { return !deaths.empty(); }, 3.0)) << "the player dies";
        ASSERT_FALSE(match.feed().empty());
        EXPECT_EQ(lastFeedKiller(), c.feedKiller);
        EXPECT_EQ(match.feed().back()->Killed, "Me");
        EXPECT_EQ(shooter->playerKills, shooterKills + 1);
        // Hidden at once, the rig raises its death once; back after the respawn.
        g.runFor(5.0);
        ASSERT_EQ(deaths.size(), 1u);
        EXPECT_EQ(deaths[0].victim, rig);
        EXPECT_EQ(deaths[0].attacker, c.attacker);
        EXPECT_EQ(deaths[0].weapon, c.weapon);
        EXPECT_TRUE(rig->activeSelf()) << "respawned";
    }
    EXPECT_EQ(match.m->EnemyKillsCounter, 3);
    EXPECT_EQ(playerCharacterDeaths, 0) << "the player's death is no character's: no quota counts it";
}

// Damage set by hand (hit points written to 0) names the last attacker a hit did.
TEST_F(PlayerDeathRecord, ADeathNoDamageCausedNamesTheLastAttacker) {
    const PlayerInfoPtr& shooter = match.roster->TeamBPlayers[2];
    shootThePlayer(*enemyBot(2, 6), 10);
    ASSERT_GT(pc->hitpoints, 0);
    pc->hitpoints = 0;
    ASSERT_TRUE(g.runUntil([&] { return !deaths.empty(); }, 1.0));
    EXPECT_EQ(deaths[0].attacker, shooter->playerName);
    EXPECT_EQ(deaths[0].weapon, 6);
}
