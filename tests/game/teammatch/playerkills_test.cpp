// The player's kills in a team match, made with the real weapons of the rig
// on bots of the enemy AI package: whatever the weapon, the kill is the
// player's (the roster's count, the feed, the game's kill event), and the
// multi-kill banners follow the bullets' streak.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/clipplayer.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "game/campaign/killeffects.h"
#include "game/core/gameevents.h"
#include "game/core/savedkeys.h"
#include "game/player/playerfixture.h"
#include "game/player/raycastfire.h"
#include "game/player/weaponselector.h"
#include "game/teammatch/killnotificationcallback.h"
#include "game/weapons/gunbase.h"
#include "game/weapons/throwngrenade.h"
#include "matchfixture.h"
#include "packages/enemyai/difficulty.h"
#include "packages/enemyai/enemytemplates.h"
#include "scenes/combatprops.h"
#include "scenes/playerrig.h"

using namespace engine;

namespace {

// Weapon numbers of the rig.
constexpr int kPistol = 1;
constexpr int kCrossbow = 8;
constexpr int kRocketLauncher = 9;

class PlayerKills : public ::testing::Test {
protected:
    void SetUp() override {
        SavedKeys::PlayerName.write("Me");
        match.build([&] {
            playertest::box({-50, -1, -50}, {50, 0, 50}, "Floor");
            rig = playerrig::placePlayerRig({0, 0.05f, 0});
            rig->addComponent<KillNotificationCallback>();
            combatprops::placeProjectileLauncher(g.scene(), *rig);
            effects = createObject("KillEffects")->addComponent<KillEffects>();
            for (const char* name : {"DoubleKill", "TripleKill"}) {
                SceneObject* banner = createObject(name);
                banner->setActive(false);
                effects->DoubleEffect.emplace_back(banner);
            }
        });
        GameEvents::current().enemyKilled.listen(*effects, [this](const EnemyKill& k) { kills.push_back(k.byBullet); });
        selector = rig->getComponent<WeaponSelector>();
        // The selector's own first switch, and the shop gun's draw.
        g.runFor(1.5);
        eye = &engine::Shared::get<RaycastFire>()->transform();
    }

    // Draws weapon `n`, lets its draw end and the view settle.
    GunBase& draw(int n) {
        selector->switchNow(n);
        GunBase& gun = *selector->Weapons[static_cast<size_t>(n)]->object().getComponent<GunBase>();
        g.frame();
        EXPECT_TRUE(g.runUntil([&] { return !gun.myanimation->isPlaying(); }, 3.0));
        g.runFor(0.5);
        return gun;
    }
    // An enemy bot of the package that plays team B's profile `i`, standing
    // `distance` down the aim line on a block whose top puts its body there;
    // it holds its fire.
    TdmAI* enemyAhead(size_t i, float distance) {
        const Vec3 at = eye->position() + eye->forward() * distance;
        const float feet = at.y - kBodyHeight;
        playertest::box({at.x - 1, feet - 1, at.z - 1}, {at.x + 1, feet, at.z + 1}, "Block");
        return enemyAt(i, {at.x, feet, at.z});
    }
    TdmAI* enemyAt(size_t i, Vec3 feet) {
        SceneObject* o = instantiate(matchfixture::packageBot(enemyai::EnemyTemplates::enemyBot(), true), feet,
                                     Quat::euler(0, 180, 0));
        o->getComponent<enemyai::Difficulty>()->fireRate = 0;
        auto* ai = o->getComponent<TdmAI>();
        ai->takeProfile(match.roster->TeamBPlayers[i]);
        g.frame();
        return ai;
    }
    // One frame with the button held.
    void tap(const char* button) {
        g.hold(button);
        g.frame();
        g.release(button);
    }
    std::string lastFeedKiller() {
        auto entries = match.feed();
        return entries.empty() ? "" : entries.back()->Killer;
    }
    bool bannerShown(size_t i) const { return effects->DoubleEffect[i]->activeSelf(); }

    // Height of the enemy bot's body part above its feet.
    static constexpr float kBodyHeight = 0.8f;

    testing_support::TestGame g;
    matchfixture::Match match{g};
    SceneObject* rig = nullptr;
    WeaponSelector* selector = nullptr;
    KillEffects* effects = nullptr;
    Transform* eye = nullptr;
    // Each kill event of the game, and whether a bullet made it.
    std::vector<bool> kills;
};

TEST_F(PlayerKills, ABulletABoltARocketAndAGrenadeEachCreditThePlayer) {
    PlayerInfo& me = *match.roster->myInfo;
    const int feedBefore = engine::Shared::get<killfeed::KillFeedHub>()->weaponKillsReceived;
    // The victim's record outlives its body, which the match removes a few seconds on.
    struct Kill {
        const char* name;
        PlayerInfoPtr victim;
    };
    std::vector<Kill> made;
    auto expectCredited = [&](const char* name, TdmAI* bot, bool byBullet, int streak) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(g.runUntil([&] { return bot->isDead; }, 4.0)) << "the bot dies";
        made.push_back({name, bot->currentInfo});
        EXPECT_EQ(me.playerKills, static_cast<int>(made.size()));
        EXPECT_EQ(match.m->PlayerTeamKillsCounter, static_cast<int>(made.size()));
        EXPECT_EQ(lastFeedKiller(), "Me");
        EXPECT_EQ(match.feed().back()->Killed, bot->currentInfo->playerName);
        ASSERT_EQ(kills.size(), made.size()) << "the game's kill event";
        EXPECT_EQ(kills.back(), byBullet);
        // Every kill raises the streak; the banners follow the bullets' kills only.
        EXPECT_EQ(engine::Shared::get<RaycastFire>()->playerkillAmount, streak);
        EXPECT_FALSE(bannerShown(0));
        if (!byBullet) {
            EXPECT_FALSE(bannerShown(1));
        }
    };

    // Each bot stands nearer than the last one's body, out of the way of the next shot.
    draw(kRocketLauncher);
    TdmAI* rocketTarget = enemyAhead(0, 14);
    tap("Fire1");
    expectCredited("rocket", rocketTarget, false, 1);

    draw(kCrossbow);
    TdmAI* boltTarget = enemyAhead(1, 11);
    tap("Fire1");
    expectCredited("bolt", boltTarget, false, 2);

    GunBase& pistol = draw(kPistol);
    pistol.spreadNormal = pistol.spreadAim = pistol.inaccuracy = 0;
    engine::Shared::get<RaycastFire>()->damage = 200;
    TdmAI* bulletTarget = enemyAhead(2, 8);
    tap("Fire1");
    // The third kill is a bullet's: the triple banner, and the streak past it at 4.
    expectCredited("bullet", bulletTarget, true, 4);
    EXPECT_TRUE(bannerShown(1));

    // The grenade rolls where the throw takes it; a bot waits beside it for the blast.
    ASSERT_TRUE(g.runUntil([&] { return !pistol.myanimation->isPlaying(); }, 1.0));
    tap("ThrowGrenade");
    ASSERT_TRUE(g.runUntil([&] { return !g.scene().findObjectsOfType<ThrownGrenade>().empty(); }, 2.0));
    ThrownGrenade* grenade = g.scene().findObjectsOfType<ThrownGrenade>().front();
    g.runFor(grenade->fuse - 0.5);
    ASSERT_FALSE(g.scene().findObjectsOfType<ThrownGrenade>().empty());
    const Vec3 lies = grenade->transform().position();
    TdmAI* grenadeTarget = enemyAt(3, {lies.x + 1, 0.05f, lies.z});
    expectCredited("grenade", grenadeTarget, false, 5);

    EXPECT_EQ(engine::Shared::get<killfeed::KillFeedHub>()->weaponKillsReceived - feedBefore, 4);
    for (const Kill& k : made) EXPECT_EQ(k.victim->playerDeaths, 1) << k.name;
}

TEST_F(PlayerKills, TheSecondOfTwoBulletKillsShowsTheDoubleBanner) {
    GunBase& pistol = draw(kPistol);
    pistol.spreadNormal = pistol.spreadAim = pistol.inaccuracy = 0;
    engine::Shared::get<RaycastFire>()->damage = 200;

    TdmAI* first = enemyAhead(0, 6);
    tap("Fire1");
    ASSERT_TRUE(first->isDead);
    g.runFor(0.5);
    EXPECT_FALSE(bannerShown(0)) << "one kill is no double";

    TdmAI* second = enemyAhead(1, 12);
    ASSERT_TRUE(g.runUntil([&] { return !pistol.myanimation->isPlaying(); }, 1.0));
    tap("Fire1");
    ASSERT_TRUE(second->isDead) << "the one shot kills";
    EXPECT_TRUE(bannerShown(0)) << "the double banner, on the second kill";
    EXPECT_FALSE(bannerShown(1));
    EXPECT_EQ(engine::Shared::get<RaycastFire>()->playerkillAmount, 2);
    EXPECT_EQ(match.roster->myInfo->playerKills, 2);
}

}  // namespace
