// The end of the match: the result, its tables and its panel.
#include "engine/loop/sharedinstances.h"
#include "game/teammatch/spawnmanager.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audiosource.h"
#include "engine/math/saturating.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/store/store.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/adplacements.h"
#include "game/core/analyticsevents.h"
#include "game/core/crossscenestate.h"
#include "game/core/gameevents.h"
#include "game/core/gamemanager.h"
#include "game/core/savedkeys.h"
#include "game/core/showobject.h"
#include "game/core/wallet.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/selectedguns.h"
#include "game/teammatch/charactername.h"
#include "game/teammatch/spawnmanagerparts.h"
#include "game/teammatch/tdmai.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "packages/killfeed/killfeedentry.h"
#include "packages/killfeed/localkillentry.h"
#include "packages/killfeed/localkillindividual.h"
#include "packages/services/adsservice.h"
#include "packages/services/analytics.h"

using namespace engine;
using namespace matchparts;

// Ends the match when the clock runs out. TimeOver() bars further respawns, decides the winner by
// score, updates the saved counts and coins, and fills both teams' result rows from the roster. It
// then starts resultPanelSequence(), which replaces the rig and HUD with the result panel and
// finally stops time. CompletePanelShow() fills the player's own summary separately, when called
// as an operation.
void SpawnManager::TimeOver() {
    // The match's rewards and statistics are saved together: a kill half-way
    // through must not leave a win counted in a match that is not.
    engine::StoreBatch rewards;
    // A respawn may still be waiting: if the player died 2 seconds before the end, it wakes 2
    // seconds from now, sees this flag and quits.
    matchOver_ = true;
    services::Analytics::logEvent(AnalyticsEvents::TDM_Mode_Completed);
    if (BgMusic) BgMusic->object().setActive(false);
    if (CountDownPanel && CountDownPanel->activeSelf()) {
        // A count-down left running would show the HUD again and spawn bots or the player. This
        // stops all the manager's sequences, so it must come before resultPanelSequence() is
        // started below.
        stopAllSequences();
        show(CountDownPanel, false);
    }
    // Only the bots' scene objects go; the roster still holds the profiles that fill the tables
    // below.
    for (CharacterName* bot : object().scene().findObjectsOfType<CharacterName>(true)) destroy(&bot->object());

    // A draw counts as a defeat: 120 against 120 gives false.
    const bool won = PlayerScore > EnemiesScore;
    if (won) {
        services::Analytics::logEvent(AnalyticsEvents::Player_Win_TDM_Match);
        setText(ResultText, kVictoryText);
        if (GameCompletePanel)
            if (auto* animator = GameCompletePanel->getComponent<Animator>()) animator->setEnabled(true);
        show(victoryPanel, true);
        show(VictoryIMG, true);
        show(DefeatPanel, false);
        show(DefeatIMG, false);
        playerWinMatches = wallet::add(SavedKeys::PlayerWinMatches, 1);
        // Wins in other menu modes raise only the general win count above.
        if (CrossSceneState::current().menuMode == CrossSceneState::kTeamDeathmatchMode)
            wallet::add(SavedKeys::TDMWinCound, 1);
        // A score of 120 pays 12000 coins. The saturating product stops at the integer limit
        // instead of overflowing.
        wallet::add(SavedKeys::TotalCoins, engine::saturatingMul(PlayerScore, kCoinsPerWinPoint));
    } else {
        services::Analytics::logEvent(AnalyticsEvents::Player_Losing_TDM_Match);
        setText(ResultText, kDefeatText);
        if (GameCompletePanel)
            if (auto* animator = GameCompletePanel->getComponent<Animator>()) animator->setEnabled(false);
        show(DefeatPanel, true);
        show(DefeatIMG, true);
        show(victoryPanel, false);
        show(VictoryIMG, false);
        playerLossMatches = wallet::add(SavedKeys::PlayerLossMatches, 1);
    }

    TDMPlayersHandlerScript* r = roster();
    if (r) {
        fillResultRows(r->TeamAPlayers, BattleCompleteTeamA_Data);
        fillResultRows(r->TeamBPlayers, BattleCompleteTeamB_Data);
        const PlayerInfo* me = ownProfile();
        // Adds the player's deaths to the kills shown in this row: 4 kills and 3 deaths read as 7.
        // It must follow fillResultRows(), which writes the same text; the profile itself is not
        // changed.
        if (me && me->playerDeaths > 0 && r->TeamBPlayers.size() > kPlayerDeathsRow &&
            BattleCompleteTeamB_Data.size() > kPlayerDeathsRow && r->TeamBPlayers[kPlayerDeathsRow])
            if (SceneObject* row = BattleCompleteTeamB_Data[kPlayerDeathsRow].get())
                if (Text* kills = rowText(*row, kRowKills))
                    kills->text = std::to_string(r->TeamBPlayers[kPlayerDeathsRow]->playerKills + me->playerDeaths);
    }

    setText(CompleteEnemyScoreText, std::to_string(EnemyKillsCounter));
    setText(CompletePlayerScoreText, std::to_string(PlayerTeamKillsCounter));
    show(VictoryPopUP, true);
    startSequence(resultPanelSequence(kResultPanelDelaySeconds));
    // Called here and not from the delayed sequence, because the store batch lasts only until this
    // method returns.
    payRewards(won);
}

// Row k shows profile k, up to the end of the shorter list. A missing row or profile is skipped
// without shifting the others, and rows beyond the team keep their present content.
void SpawnManager::fillResultRows(const std::vector<PlayerInfoPtr>& team, const std::vector<Ref<SceneObject>>& rows) {
    for (size_t k = 0; k < team.size() && k < rows.size(); ++k) {
        SceneObject* row = rows[k].get();
        const PlayerInfo* p = team[k].get();
        if (!row || !p) continue;
        if (Transform* flag = row->transform().child(kRowFlag))
            if (auto* image = flag->object().getComponent<Image>()) image->picture = p->countryFlag;
        if (Text* t = rowText(*row, kRowName)) t->text = p->playerName;
        if (Text* t = rowText(*row, kRowKills)) t->text = std::to_string(p->playerKills);
        if (Text* t = rowText(*row, kRowDeaths)) t->text = std::to_string(p->playerDeaths);
        if (Text* t = rowText(*row, kRowScore)) t->text = std::to_string(p->playerKills * kResultKillPoints);
    }
}

// With the 1-second delay from TimeOver(), time stops about 4 seconds after the match ends,
// leaving 3 seconds for the panel to play out.
Sequence SpawnManager::resultPanelSequence(float delay) {
    co_await seconds(delay);
    show(FpsPlayer, false);
    if (GameManager* gm = engine::Shared::get<GameManager>()) {
        show(gm->headshot, false);
        show(gm->reloading, false);
    }
    show(GameCompletePanel, true);
    showPlayerCanvas(false);
    co_await seconds(kResultFreezeSeconds);
    if (BgMusic) BgMusic->object().setActive(true);
    services::AdsService::current().showInterstitial(AdPlacements::PriorityInterstitial);
    // Time stays stopped until Home(), Restart() or Resume() sets the scale back to 1.
    Time::setTimeScale(0.0f);
}

// Without a profile the counts show as 0. For 6 kills the bonus reads 12 and the reward 120; these
// are display figures only, and nothing is paid here.
void SpawnManager::CompletePanelShow() {
    const PlayerInfo* me = ownProfile();
    const int kills = me ? me->playerKills : 0;
    setText(playerNameText, SavedKeys::PlayerName.read());
    setText(enemyKillsText, std::to_string(kills));
    setText(totalDeathsText, std::to_string(me ? me->playerDeaths : 0));
    setText(objectiveBonusText, std::to_string(kills * kObjectiveBonusPerKill));
    setText(totalRewardText, std::to_string(kills * kShownRewardPerKill));
}
