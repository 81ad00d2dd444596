// The manager itself: its published fields and operations, and what it does as the scene wakes and starts.
#include "game/teammatch/spawnmanager.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/animation/animator.h"
#include "engine/app/application.h"
#include "engine/app/screencapture.h"
#include "engine/audio/audiosource.h"
#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/math/saturating.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/rand/rand.h"
#include "engine/scenes/scenedirector.h"
#include "engine/store/store.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/uifields.h"
#include "game/core/adplacements.h"
#include "game/core/analyticsevents.h"
#include "game/core/crossscenestate.h"
#include "game/core/gameevents.h"
#include "game/core/gamemanager.h"
#include "game/core/loading.h"
#include "game/core/prefkey.h"
#include "game/core/savedkeys.h"
#include "game/core/sceneloads.h"
#include "game/core/showobject.h"
#include "game/core/wallet.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/selectedguns.h"
#include "game/teammatch/charactername.h"
#include "game/teammatch/spawnmanagerparts.h"
#include "game/teammatch/tdmai.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "game/teammatch/timer.h"
#include "packages/killfeed/killfeedentry.h"
#include "packages/killfeed/localkillentry.h"
#include "packages/killfeed/localkillindividual.h"
#include "packages/services/adsservice.h"
#include "packages/services/analytics.h"

using namespace engine;
using namespace matchparts;

// Publishes the team-match manager's fields and operations by name and wires it into the running
// match. awake() claims the shared instance, lays out the map and subscribes to the pause,
// respawn, death and clock events; onEnable() finds the roster and resets its profiles; start()
// relies on that roster for the player's name, then connects the kill feed, the clock and the
// opening sequence. From then on events drive the scoring and spawning, while update() only
// refreshes the lead text. Each event handler acts only while this manager is the shared instance.
const engine::FieldTable& SpawnManager::publishedFields() {
    using C = SpawnManager;
    // Built once, on the first call, and reused by later calls. Entries written out with a string
    // either publish a member under another name, such as PLayerName for PlayerNameLabel, or
    // compute their value when read. The string is the name readers see, so it must stay as it is
    // when a member is renamed.
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<SpawnManager>()},
        FPS_FIELD(C, FpsPlayer),
        FPS_FIELD(C, timeBetweenSpawnsEnemy),
        FPS_FIELD(C, AIPrefabEnemy),
        FPS_FIELD(C, spawnPositionsEnemy),
        FPS_FIELD(C, timeBetweenSpawnsFriend),
        FPS_FIELD(C, AIPrefabFriend),
        FPS_FIELD(C, spawnPositionsFriend),
        FPS_FIELD(C, playerStatsHolder),
        FPS_FIELD(C, PlayerSpawningPos),
        FPS_FIELD(C, KillfeedPrefab),
        FPS_FIELD(C, LocalKillPrefab),
        FPS_FIELD(C, LocalKillPanel),
        FPS_FIELD(C, KillfeedPanel),
        FPS_FIELD(C, LocalKillIndividual),
        FPS_FIELD(C, PlayerCanvas),
        FPS_FIELD(C, GameCompletePanel),
        FPS_FIELD(C, VictoryPopUP),
        FPS_FIELD(C, BattleCompleteTeamA_Data),
        FPS_FIELD(C, BattleCompleteTeamB_Data),
        FPS_FIELD(C, EnemiesKillsText),
        FPS_FIELD(C, EnemiesScoreText),
        FPS_FIELD(C, PlayerKillsText),
        FPS_FIELD(C, PlayerScoreText),
        FPS_FIELD(C, CompletePlayerScoreText),
        FPS_FIELD(C, CompleteEnemyScoreText),
        FPS_FIELD(C, TimerText),
        FPS_FIELD(C, HeadingImage),
        FPS_FIELD(C, VictorySprite),
        FPS_FIELD(C, FailedSprite),
        FPS_FIELD(C, loading),
        FPS_FIELD(C, PausePanel),
        {"PLayerName", &C::PlayerNameLabel},
        FPS_FIELD(C, Kills),
        FPS_FIELD(C, Deaths),
        FPS_FIELD(C, Reward),
        FPS_FIELD(C, countDownText),
        FPS_FIELD(C, CountDownHeadingText),
        {"CountDownPannel", &C::CountDownPanel},
        FPS_FIELD(C, IsCountDownOnGameStart),
        FPS_FIELD(C, camera),
        {"BgMusice", &C::BgMusic},
        {"EnemieKillsCounter", &C::EnemyKillsCounter},
        FPS_FIELD(C, PlayerTeamKillsCounter),
        FPS_FIELD(C, EnemiesScore),
        FPS_FIELD(C, PlayerScore),
        // The result texts print what they show.
        {"_playerName", [](const C& c) { return shownText(c.playerNameText); }},
        {"_enemyKills", [](const C& c) { return shownText(c.enemyKillsText); }},
        {"_TotalDeaths", [](const C& c) { return shownText(c.totalDeathsText); }},
        {"_ObjectiveBouns", [](const C& c) { return shownText(c.objectiveBonusText); }},
        {"_TotalReward", [](const C& c) { return shownText(c.totalRewardText); }},
        FPS_FIELD(C, VictoryIMG),
        FPS_FIELD(C, DefeatIMG),
        FPS_FIELD(C, victoryPanel),
        FPS_FIELD(C, DefeatPanel),
        FPS_FIELD(C, startingCutScene),
        FPS_FIELD(C, objectiveTxt),
        {"ResultText", [](const C& c) { return shownText(c.ResultText); }},
        FPS_FIELD(C, fakeEnemyKillDisplay),
        {"_SelectedGuns", &C::weaponsPanel},
        FPS_FIELD(C, playerPosIndex),
        FPS_FIELD(C, detectPosition),
        FPS_FIELD(C, playerWinMatches),
        FPS_FIELD(C, playerLossMatches),
        FPS_FIELD(C, counter),
    });
    return table;
}

// Each operation ignores the value passed to it and calls the method on this object. ReSpawnPlayer
// and TimeOver are virtual, so a subclass's version is reached by the same name. The lambdas hold
// a bare pointer to the manager and must not outlive it.
SpawnManager::SpawnManager() {
    operation("AddPlayerKills", [this](const Value&) { AddPlayerKills(); });
    // The published name is spelled differently from the method; a caller by name needs the
    // published spelling.
    operation("AddEnemieKills", [this](const Value&) { AddEnemyKills(); });
    operation("UpdateGameTextScore", [this](const Value&) { UpdateGameTextScore(); });
    operation("SpawnEnemyBots", [this](const Value&) { SpawnEnemyBots(); });
    operation("SpawnFriendlyBot", [this](const Value&) { SpawnFriendlyBot(); });
    operation("ReSpawnPlayer", [this](const Value&) { ReSpawnPlayer(); });
    operation("TimeOver", [this](const Value&) { TimeOver(); });
    operation("CountDown_Start", [this](const Value&) { CountDown_Start(); });
    operation("OnPauseClick", [this](const Value&) { OnPauseClick(); });
    operation("Resume", [this](const Value&) { Resume(); });
    operation("Home", [this](const Value&) { Home(); });
    operation("Restart", [this](const Value&) { Restart(); });
    operation("NativeShareBtn", [this](const Value&) { NativeShareBtn(); });
    operation("playerDeath", [this](const Value&) { playerDeath(); });
    operation("CompletePanelShow", [this](const Value&) { CompletePanelShow(); });
    operation("OnStartModeEnable", [this](const Value&) { OnStartModeEnable(); });
}

void SpawnManager::awake() {
    // A shared instance already in place is kept. A second manager still subscribes to the events
    // below, but its handlers do nothing as long as the other one holds the place.
    engine::Shared::setIfNone(this);
    services::Analytics::logEvent(AnalyticsEvents::TDM_Match_Start);
    // Laid out as the scene loads, before its navigation mesh is baked: the
    // mesh then covers the shown map's ground and cover only, and no frame
    // pays for a bake.
    OnStartModeEnable();
    GameEvents& events = GameEvents::current();
    // The manager of the running match brings the player back; a later one waits until it is gone.
    if (engine::Shared::is(this)) events.takeRespawns(*this);
    // Escape pauses through the gameplay manager: the pause hides the match's HUD too.
    events.pauseChanged.listen(*this, [this](const PauseChange& change) {
        if (engine::Shared::is(this)) showPlayerCanvas(!change.paused);
    });
    // The rig gives way to the death camera at once; respawnSequence() reverses both after its
    // four-second wait.
    events.playerRespawning.listen(*this, [this](const PlayerDeath&) {
        if (!engine::Shared::is(this)) return;
        show(FpsPlayer, false);
        show(camera, true);
        ReSpawnPlayer();
    });
    // A death is scored for the other side, and a bot is replaced.
    events.matchDeath.listen(*this, [this](const MatchDeath& death) {
        if (!engine::Shared::is(this)) return;
        // The flag tells the side of the one who died. An enemy bot's death therefore brings in
        // another enemy bot and counts for the player's team. When the dead one is not a bot, only
        // the score changes here; the player's return comes through playerRespawning.
        if (death.enemy) {
            if (death.bot) SpawnEnemyBots();
            AddPlayerKills();
        } else {
            if (death.bot) SpawnFriendlyBot();
            AddEnemyKills();
        }
    });
    listenToClock();
}

// Called at the end of awake(). Both listeners test for the shared instance at each event, not
// once on subscribing, because the holder can change while two managers exist. Without a TimerText
// the time is not shown, but the end of the clock still ends the match.
void SpawnManager::listenToClock() {
    GameEvents& events = GameEvents::current();
    events.matchClockShown.listen(*this, [this](const MatchClock& clock) {
        if (engine::Shared::is(this) && TimerText) TimerText->text = clock.text;
    });
    events.matchTimeOver.listen(*this, [this] {
        if (engine::Shared::is(this)) TimeOver();
    });
}

// Has to run before start(), which uses the player name stored here. Without a roster in the scene
// it stops early, and roster() stays null, which later users test for.
void SpawnManager::onEnable() {
    playerStatsHolder = object().scene().findObjectOfType<TDMPlayersHandlerScript>(true);
    TDMPlayersHandlerScript* r = roster();
    if (!r) return;
    r->ownPlayerName = SavedKeys::PlayerName.read();
    // Restart() keeps the roster, so profiles can still carry the flags of the previous match;
    // marking them all dead gives both teams the same starting state. Empty slots are skipped.
    for (auto* team : {&r->TeamAPlayers, &r->TeamBPlayers})
        for (const PlayerInfoPtr& p : *team)
            if (p) p->isDead = true;
}

// Each part looked up here may be missing: its step is then skipped, and the opening sequence
// starts regardless.
void SpawnManager::start() {
    // The player's fire is credited under the roster's name for the player,
    // and under the identifier of the player's own profile there.
    if (TDMPlayersHandlerScript* r = roster())
        if (RaycastFire* fire = engine::Shared::get<RaycastFire>(); fire && fire->killerinfo) {
            // This name was read from the saved keys in onEnable(). If the roster has no myInfo,
            // the identifier keeps its earlier value.
            fire->killerinfo->playerName = r->ownPlayerName;
            if (r->myInfo) fire->killerinfo->playerID = r->myInfo->playerID;
        }
    // From here on the hub can deliver its entries to SetKillFeed() and SetLocalKillFeed().
    if (killfeed::KillFeedHub* hub = engine::Shared::get<killfeed::KillFeedHub>()) hub->setDisplay(*this);
    // The clock runs from the scene's start; the cut scene and count-down are part of the match time.
    if (Timer* clock = object().scene().findObjectOfType<Timer>(true)) {
        show(&clock->object(), true);
        clock->Begin();
    }
    // The HUD and the bots come about 21 seconds later: 14 for the cut scene and 7 for the
    // count-down.
    startSequence(openingSequence());
}

// Compares the teams' kill counters each frame. On a tie neither branch runs, so the last text
// stays: going from 2-3 to 3-3 still reads as losing, and at 0-0 the label keeps the text it has
// in the scene.
void SpawnManager::update() {
    if (!objectiveTxt) return;
    if (EnemyKillsCounter > PlayerTeamKillsCounter) {
        objectiveTxt->text = kLosingText;
    } else if (PlayerTeamKillsCounter > EnemyKillsCounter) {
        // Only the winning text needs its colour set here; the losing text carries red in its own
        // markup.
        objectiveTxt->colour = kWinningColour;
        objectiveTxt->text = kWinningText;
    }
}
