// The two team-match scenes as a player reaches them: from the main menu's
// team-match panel, through the cut scene and the count-down, bots of both
// teams fighting, to the result panel; and back through restart and home.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/contentfiles.h"
#include "engine/controls/controls.h"
#include "engine/loop/sharedinstances.h"
#include "engine/navigation/navigationsystem.h"
#include "engine/navigation/navmesh.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/text.h"
#include "game/core/crossscenestate.h"
#include "game/core/savedkeys.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/weaponselector.h"
#include "game/teammatch/spawnmanager.h"
#include "game/teammatch/tdmai.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "packages/enemyai/difficulty.h"
#include "packages/killfeed/killfeedhub.h"
#include "packages/services/analyticsservice.h"
#include "scenes/buildlist.h"
#include "scenes/matchscene.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

class MatchScene : public ::testing::Test {
protected:
    void SetUp() override {
        registerScenes(g.engine().director());
        std::vector<std::string> problems;
        g.engine().fieldOverrides() = app::readTunables(std::string(FPS_SOURCE_DIR) + "/content", problems);
        g.engine().fieldOverrides().push_back({"Timer", "durationInMinutes", "1"});
        g.engine().loadSceneNow("MainMenu");
        g.frame();
    }
    TDMPlayersHandlerScript* roster() { return g.scene().findObjectOfType<TDMPlayersHandlerScript>(true); }
    SpawnManager* match() { return engine::Shared::get<SpawnManager>(); }
    bool has(const std::string& event) {
        auto ev = g.engine().system<services::AnalyticsService>().events();
        return std::find(ev.begin(), ev.end(), event) != ev.end();
    }
    // From the press to the first frame with bots: 10 s start delay, the
    // background load, the 14 s cut scene and the 7 s count-down.
    void playUntilBotsFight(bool grenade = false) {
        grenade ? roster()->BtnStartOnClick_GrenadeMode() : roster()->BtnStartOnClick();
        ASSERT_TRUE(g.runUntil([&] { return !g.scene().findObjectsOfType<TdmAI>().empty(); }, 35.0));
        // The guarded placements of a side take their spawn points a few tries apart.
        ASSERT_TRUE(g.runUntil([&] { return g.scene().findObjectsOfType<TdmAI>().size() == kBots; }, 6.0));
    }

    // Plays a match to its time over: once the result panel is shown, the
    // personal result lines hold the stored name and the player's numbers.
    void personalLinesFillAsTheResultPanelShows(bool grenade) {
        SavedKeys::PlayerName.write("Ace");
        playUntilBotsFight(grenade);
        PlayerInfo& me = *roster()->myInfo;
        me.playerKills = 3;
        me.playerDeaths = 2;
        SpawnManager& m = *match();
        ASSERT_TRUE(g.runUntil([&] { return m.GameCompletePanel->activeSelf(); }, 65.0));
        auto lines = [&] {
            return std::vector<std::string>{m.playerNameText->text, m.enemyKillsText->text, m.totalDeathsText->text,
                                            m.objectiveBonusText->text, m.totalRewardText->text};
        };
        g.runFor(1.0);  // the panel's show clip
        // Bots may have scored on the player during the match: what the roster holds at the end.
        const int kills = me.playerKills, deaths = me.playerDeaths;
        EXPECT_GE(kills, 3);
        // The numbers count up from 1, a step a frame, after the panel has shown.
        const std::vector<std::string> expected{"Ace", std::to_string(kills), std::to_string(deaths),
                                                std::to_string(kills * 2), std::to_string(kills * 20)};
        EXPECT_TRUE(g.runUntil([&] { return lines() == expected; }, 2.0 + kills * 20 * g.frameTime()));
        EXPECT_EQ(lines(), expected);
        EXPECT_EQ(g.log().count("has no receiver"), 0);
    }

    // Team A's four bots beside the player, and team B's four.
    static constexpr size_t kBots = 8;
    TestGame g{7, 30.0};
};

}  // namespace

TEST_F(MatchScene, AWholeTeamDeathmatchFromTheMenuToTheResultPanel) {
    TDMPlayersHandlerScript* r = roster();
    // The menu seeds its wallet; the match adds to it.
    const int menuCoins = SavedKeys::TotalCoins.read();
    const int shopCoins = SavedKeys::NumberOfCoins.read();
    const int diamonds = SavedKeys::NumberOfDaimonds.read();
    playUntilBotsFight();
    EXPECT_EQ(g.scene().name(), "Gameplay 1");
    EXPECT_EQ(roster(), r) << "the menu's roster is the match's";
    EXPECT_TRUE(has("TDM_Mode_Selected"));
    EXPECT_TRUE(has("TDM_Match_Start"));
    EXPECT_EQ(g.scene().findObjectsOfType<TdmAI>().size(), kBots);
    // The player's fire is credited under the roster's name for the player.
    ASSERT_TRUE(engine::Shared::get<RaycastFire>());
    EXPECT_EQ(engine::Shared::get<RaycastFire>()->killerinfo->playerName, r->ownPlayerName);

    // Each bot fights with the weapon its profile names.
    for (TdmAI* ai : g.scene().findObjectsOfType<TdmAI>())
        EXPECT_EQ(ai->weaponName, engine::Shared::get<killfeed::KillFeedHub>()->weaponName(ai->currentInfo->botGunID))
            << ai->currentInfo->playerName;

    ASSERT_TRUE(g.runUntil([&] { return match()->GameCompletePanel->activeSelf(); }, 60.0));
    EXPECT_TRUE(has("TDM_Mode_Completed"));
    const bool won = has("Player_Win_TDM_Match");
    EXPECT_NE(won, has("Player_Losing_TDM_Match"));
    EXPECT_GT(match()->PlayerTeamKillsCounter + match()->EnemyKillsCounter, 0) << "the bots fought";
    EXPECT_EQ(g.scene().findObjectsOfType<TdmAI>().size(), 0u);

    const int score = match()->PlayerScore;
    EXPECT_EQ(score, match()->PlayerTeamKillsCounter * 10);
    EXPECT_EQ(SavedKeys::NumberOfCoins.read() - shopCoins, score * 3);
    EXPECT_EQ(SavedKeys::TotalCoins.read() - menuCoins, won ? score * 100 : 0);
    EXPECT_EQ(SavedKeys::TotalMatch.read(), 1);
    EXPECT_EQ(SavedKeys::PlayerWinMatches.read() + SavedKeys::PlayerLossMatches.read(), 1);
    EXPECT_EQ(SavedKeys::TDMWinCound.read(), won ? 1 : 0);
    EXPECT_EQ(SavedKeys::WiningPercentage.read(), won ? 100 : 0);
    EXPECT_GE(SavedKeys::NumberOfDaimonds.read() - diamonds, 5);
    EXPECT_LE(SavedKeys::NumberOfDaimonds.read() - diamonds, 9);
}

TEST_F(MatchScene, TheResultPanelFillsThePersonalLinesAsItShows) { personalLinesFillAsTheResultPanelShows(false); }

TEST_F(MatchScene, TheGrenadeMatchsResultPanelFillsThePersonalLinesToo) {
    personalLinesFillAsTheResultPanelShows(true);
}

TEST_F(MatchScene, TheGrenadeButtonPlaysTheSameMatchInTheGrenadeScene) {
    playUntilBotsFight(true);
    EXPECT_EQ(g.scene().name(), "GrenadeMatch");
    EXPECT_NE(match(), nullptr);
    EXPECT_EQ(g.scene().findObjectsOfType<TdmAI>().size(), kBots);
}

TEST_F(MatchScene, ThePlayerComesBackFourSecondsAfterDyingWithTheShopGun) {
    SavedKeys::SelectedCar.write(2);
    playUntilBotsFight();
    SceneObject* rig = match()->FpsPlayer.get();
    auto* controller = rig->getComponent<PlayerController>();
    controller->Damage(5000);
    g.runFor(0.2);
    EXPECT_FALSE(rig->activeSelf());
    ASSERT_TRUE(match()->camera);
    EXPECT_TRUE(match()->camera->activeSelf());
    g.runFor(3.6);
    EXPECT_FALSE(rig->activeSelf());
    g.runFor(0.4);
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_FALSE(match()->camera->activeSelf());
    EXPECT_FALSE(controller->playerDie);
    EXPECT_EQ(controller->hitpoints, 1000.0f);
    EXPECT_EQ(rig->getComponent<WeaponSelector>()->currentindex, 3);
    EXPECT_EQ(roster()->myInfo->playerDeaths, 1);
    const Vec3 at = rig->transform().position();
    bool atASpawnPoint = false;
    for (const auto& p : match()->PlayerSpawningPos) atASpawnPoint |= (p->position() - at).magnitude() < 0.5f;
    EXPECT_TRUE(atASpawnPoint);
}

TEST_F(MatchScene, RestartKeepsTheRosterAndHomeBuildsANewOne) {
    Ref<TDMPlayersHandlerScript> first = roster();
    playUntilBotsFight();
    match()->TimeOver();
    match()->Restart();
    ASSERT_TRUE(g.runUntil([&] { return g.scene().findObjectsOfType<TdmAI>().size() == kBots; }, 30.0));
    EXPECT_EQ(g.scene().name(), "Gameplay 1");
    EXPECT_EQ(roster(), first.get());
    match()->Home();
    ASSERT_TRUE(g.runUntil([&] { return g.scene().name() == "MainMenu"; }, 5.0));
    g.frame();
    EXPECT_FALSE(first);
    EXPECT_NE(roster(), nullptr);
}

// The mouse looks only while the match plays: the menu, the pause panel and
// the result panel have a free pointer, and the roster kept from the menu
// does not take it back from the look.
TEST_F(MatchScene, TheCursorIsTheLookWhileTheMatchPlaysAndAPointerElsewhere) {
    auto captured = [] { return Controls::cursorLock() == CursorLock::Locked && !Controls::cursorVisible(); };
    auto freed = [] { return Controls::cursorLock() == CursorLock::None && Controls::cursorVisible(); };
    EXPECT_TRUE(freed()) << "main menu";
    playUntilBotsFight();
    g.frame();
    EXPECT_TRUE(captured()) << "playing";
    match()->OnPauseClick();
    g.frame();
    EXPECT_TRUE(freed()) << "paused";
    match()->Resume();
    g.frame();
    EXPECT_TRUE(captured()) << "resumed";
    match()->TimeOver();
    ASSERT_TRUE(g.runUntil([&] { return match()->GameCompletePanel->activeSelf(); }, 2.0));
    g.frame();
    EXPECT_TRUE(freed()) << "result panel";
    match()->Home();
    ASSERT_TRUE(g.runUntil([&] { return g.scene().name() == "MainMenu"; }, 5.0));
    g.frame();
    EXPECT_TRUE(freed()) << "back in the menu";
}

// Home pressed in the frame of a restart leaves the match as the restart
// does: the match is loaded once more and the roster is kept for it.
TEST_F(MatchScene, HomePressedWhileARestartLoadsChangesNothing) {
    Ref<TDMPlayersHandlerScript> first = roster();
    playUntilBotsFight();
    match()->TimeOver();
    const int before = g.log().count("Loaded scene \"Gameplay 1\"");
    match()->Restart();
    match()->Home();
    g.runFor(2.0);
    EXPECT_EQ(g.scene().name(), "Gameplay 1");
    EXPECT_EQ(g.log().count("Loaded scene \"Gameplay 1\""), before + 1);
    EXPECT_EQ(g.log().count("Loaded scene \"MainMenu\""), 1);
    EXPECT_EQ(roster(), first.get());
}

// The player's hits are credited under the roster's own name and under an
// identifier none of the roster's bots has.
TEST_F(MatchScene, ThePlayersFireCarriesTheRostersNameAndAnIdentifierOfItsOwn) {
    SavedKeys::PlayerName.write("Ace");
    playUntilBotsFight();
    RaycastFire* fire = engine::Shared::get<RaycastFire>();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->killerinfo->playerName, "Ace");
    for (const auto& bot : roster()->BOTS) {
        if (!bot) continue;
        EXPECT_NE(bot->playerID, fire->killerinfo->playerID) << bot->playerName;
    }
    EXPECT_EQ(roster()->myInfo->playerID, fire->killerinfo->playerID);
}

// The map the menu chose is laid out while the scene loads, so the mesh baked
// at load is that map's alone and the match's frames bake nothing.
TEST(MatchSceneLoad, TheChosenMapIsTheOneTheLoadBakesAndNoFrameBakesAgain) {
    constexpr int kMaps = 3;  // the three maps of a team match
    for (int map = 0; map < kMaps; ++map) {
        TestGame g{7, 30.0};
        registerScenes(g.engine().director());
        CrossSceneState::current().teamMatchMap = map;
        const NavigationSystem& nav = g.engine().system<NavigationSystem>();
        const int bakesBefore = nav.bakeCount();
        g.engine().loadSceneNow("Gameplay 1");
        ASSERT_EQ(g.scene().name(), "Gameplay 1");
        EXPECT_TRUE(nav.meshReady());
        EXPECT_EQ(nav.bakeCount(), bakesBefore + 1);
        g.runFor(2.0);
        EXPECT_EQ(nav.bakeCount(), bakesBefore + 1) << map;
        for (int k = 0; k < kMaps; ++k) {
            const Vec3 centre{matchscene::kMapSpacing * static_cast<float>(k), 0, 0};
            EXPECT_EQ(NavMesh::samplePosition(centre, 8.0f).has_value(), k == map) << "map " << map << ", yard " << k;
        }
    }
}
