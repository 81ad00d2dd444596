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
#include "game/core/scenesky.h"
#include "game/core/showobject.h"
#include "game/core/wallet.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/selectedguns.h"
#include "game/teammatch/charactername.h"
#include "game/teammatch/tdmai.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "game/teammatch/timer.h"
#include "packages/killfeed/killfeedentry.h"
#include "packages/killfeed/localkillentry.h"
#include "packages/killfeed/localkillindividual.h"
#include "packages/services/adsservice.h"
#include "packages/services/analytics.h"

using namespace engine;

namespace {

constexpr int kCoinsPerWinPoint = 100;
constexpr int kCoinsPerPoint = 3;
constexpr int kDiamondsMin = 5;
constexpr int kDiamondsMax = 9;
constexpr int kResultKillPoints = 10;  // a row's score: kills x 10
constexpr int kObjectiveBonusPerKill = 2;
constexpr int kShownRewardPerKill = 20;
// The team-B row whose kills also show the player's deaths.
constexpr size_t kPlayerDeathsRow = 2;

// A result row: child 0 the flag image, 1 name, 2 kills, 3 deaths, 4 score.
constexpr int kRowFlag = 0;
constexpr int kRowName = 1;
constexpr int kRowKills = 2;
constexpr int kRowDeaths = 3;
constexpr int kRowScore = 4;

const char* const kScreenshotFile = "shared img.png";
const char* const kRespawningHeading = "Player Respawning...";
const char* const kLosingText = "<color=red>LOSING</color>";
const char* const kWinningText = "WINNING";
const char* const kVictoryText = "VICTORY";
const char* const kDefeatText = "DEFEAT";
constexpr Colour kWinningColour{0, 0, 1, 1};

Text* rowText(SceneObject& row, int child) {
    Transform* t = row.transform().child(child);
    return t ? t->object().getComponent<Text>() : nullptr;
}

void setText(const Ref<Text>& t, const std::string& value) {
    if (t) t->text = value;
}

std::string shownText(const Ref<Text>& t) { return t ? t->text : std::string(); }

// Any one entry of a list, drawn from the game's random numbers; none from an empty list.
template <typename T>
const T* anyOf(const std::vector<T>& from) {
    if (from.empty()) return nullptr;
    return &from[static_cast<size_t>(Rand::range(0, static_cast<int>(from.size())))];
}

// Makes one entry of a feed panel from its template, as the panel's first child
// so the newest entry shows on top; none without a template or panel.
SceneObject* newestEntry(const Template& prefab, const Ref<Transform>& panel) {
    if (!prefab || !panel) return nullptr;
    SceneObject* entry = instantiate(prefab, panel->position(), panel->rotation(), panel.get());
    if (entry) entry->transform().setAsFirstSibling();
    return entry;
}

// Shows the loading screen and hands it the load of `op`.
void showLoading(const Ref<SceneObject>& screen, std::shared_ptr<LoadOperation> op) {
    show(screen, true);
    if (Loading* bar = screen ? screen->getComponent<Loading>() : nullptr) bar->LoadScene(std::move(op));
}

// Keeps one waiting profile to one spawning sequence: the claim lasts as long
// as the sequence that made it, however that sequence ends.
class ProfileClaim {
public:
    ProfileClaim(std::set<const PlayerInfo*>& claimed, const PlayerInfo* p) : claimed_(claimed), p_(p) {
        claimed_.insert(p_);
    }
    ~ProfileClaim() { claimed_.erase(p_); }
    ProfileClaim(const ProfileClaim&) = delete;
    ProfileClaim& operator=(const ProfileClaim&) = delete;

private:
    std::set<const PlayerInfo*>& claimed_;
    const PlayerInfo* p_;
};

}  // namespace

SpawnManager::SpawnManager() {
    field("instance", engine::Shared::reader<SpawnManager>());
    field("FpsPlayer", FpsPlayer);
    field("timeBetweenSpawnsEnemy", timeBetweenSpawnsEnemy);
    field("AIPrefabEnemy", AIPrefabEnemy);
    field("spawnPositionsEnemy", spawnPositionsEnemy);
    field("timeBetweenSpawnsFriend", timeBetweenSpawnsFriend);
    field("AIPrefabFriend", AIPrefabFriend);
    field("spawnPositionsFriend", spawnPositionsFriend);
    field("playerStatsHolder", playerStatsHolder);
    field("PlayerSpawningPos", PlayerSpawningPos);
    field("KillfeedPrefab", KillfeedPrefab);
    field("LocalKillPrefab", LocalKillPrefab);
    field("LocalKillPanel", LocalKillPanel);
    field("KillfeedPanel", KillfeedPanel);
    field("LocalKillIndividual", LocalKillIndividual);
    field("PlayerCanvas", PlayerCanvas);
    field("GameCompletePanel", GameCompletePanel);
    field("VictoryPopUP", VictoryPopUP);
    field("BattleCompleteTeamA_Data", BattleCompleteTeamA_Data);
    field("BattleCompleteTeamB_Data", BattleCompleteTeamB_Data);
    field("EnemiesKillsText", EnemiesKillsText);
    field("EnemiesScoreText", EnemiesScoreText);
    field("PlayerKillsText", PlayerKillsText);
    field("PlayerScoreText", PlayerScoreText);
    field("CompletePlayerScoreText", CompletePlayerScoreText);
    field("CompleteEnemyScoreText", CompleteEnemyScoreText);
    field("TimerText", TimerText);
    field("HeadingImage", HeadingImage);
    field("VictorySprite", VictorySprite);
    field("FailedSprite", FailedSprite);
    field("loading", loading);
    field("PausePanel", PausePanel);
    field("PLayerName", PLayerName);
    field("Kills", Kills);
    field("Deaths", Deaths);
    field("Reward", Reward);
    field("countDownText", countDownText);
    field("CountDownHeadingText", CountDownHeadingText);
    field("CountDownPannel", CountDownPannel);
    field("IsCountDownOnGameStart", IsCountDownOnGameStart);
    field("camera", camera);
    field("BgMusice", BgMusice);
    field("EnemieKillsCounter", EnemieKillsCounter);
    field("PlayerTeamKillsCounter", PlayerTeamKillsCounter);
    field("EnemiesScore", EnemiesScore);
    field("PlayerScore", PlayerScore);
    // The result texts print what they show.
    field("_playerName", [this] { return shownText(playerNameText); });
    field("_enemyKills", [this] { return shownText(enemyKillsText); });
    field("_TotalDeaths", [this] { return shownText(totalDeathsText); });
    field("_ObjectiveBouns", [this] { return shownText(objectiveBonusText); });
    field("_TotalReward", [this] { return shownText(totalRewardText); });
    field("VictoryIMG", VictoryIMG);
    field("DefeatIMG", DefeatIMG);
    field("victoryPanel", victoryPanel);
    field("DefeatPanel", DefeatPanel);
    field("startingCutScene", startingCutScene);
    field("objectiveTxt", objectiveTxt);
    field("ResultText", [this] { return shownText(ResultText); });
    field("fakeEnemyKillDisplay", fakeEnemyKillDisplay);
    field("_SelectedGuns", weaponsPanel);
    field("playerPosIndex", playerPosIndex);
    field("detectPosition", detectPosition);
    field("playerWinMatches", playerWinMatches);
    field("playerLossMatches", playerLossMatches);
    field("counter", counter);

    operation("AddPlayerKills", [this](const Value&) { AddPlayerKills(); });
    operation("AddEnemieKills", [this](const Value&) { AddEnemieKills(); });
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
    engine::Shared::setIfNone(this);
    services::Analytics::logEvent(AnalyticsEvents::TDM_Match_Start);
    // Laid out as the scene loads, before its navigation mesh is baked: the
    // mesh then covers the shown map's ground and cover only, and no frame
    // pays for a bake.
    OnStartModeEnable();
    GameEvents& events = GameEvents::current();
    events.playerDied.listen(*this, [this](PlayerDeath& death) {
        // The manager of the running match; a later one waits until it is gone.
        if (engine::Shared::is(this)) death.respawns = true;
    });
    // Escape pauses through the gameplay manager: the pause hides the match's HUD too.
    events.pauseChanged.listen(*this, [this](const PauseChange& change) {
        if (engine::Shared::is(this)) showPlayerCanvas(!change.paused);
    });
    events.playerRespawning.listen(*this, [this](PlayerDeath&) {
        if (!engine::Shared::is(this)) return;
        show(FpsPlayer, false);
        show(camera, true);
        ReSpawnPlayer();
    });
}

void SpawnManager::onEnable() {
    playerStatsHolder = object().scene().findObjectOfType<TDMPlayersHandlerScript>(true);
    TDMPlayersHandlerScript* r = roster();
    if (!r) return;
    r->ownPlayerName = SavedKeys::PlayerName.read();
    for (auto* team : {&r->TeamAPlayers, &r->TeamBPlayers})
        for (const PlayerInfoPtr& p : *team)
            if (p) p->isDead = true;
}

void SpawnManager::start() {
    // The player's fire is credited under the roster's name for the player,
    // and under the identifier of the player's own profile there.
    if (TDMPlayersHandlerScript* r = roster())
        if (RaycastFire* fire = engine::Shared::get<RaycastFire>(); fire && fire->killerinfo) {
            fire->killerinfo->playerName = r->ownPlayerName;
            if (r->myInfo) fire->killerinfo->playerID = r->myInfo->playerID;
        }
    if (killfeed::KillFeedHub* hub = engine::Shared::get<killfeed::KillFeedHub>()) hub->setDisplay(*this);
    // The clock runs from the scene's start; the cut scene and count-down are part of the match time.
    if (Timer* clock = object().scene().findObjectOfType<Timer>(true)) {
        show(&clock->object(), true);
        clock->Begin();
    }
    startSequence(openingSequence());
}

void SpawnManager::update() {
    if (!objectiveTxt) return;
    if (EnemieKillsCounter > PlayerTeamKillsCounter) {
        objectiveTxt->text = kLosingText;
    } else if (PlayerTeamKillsCounter > EnemieKillsCounter) {
        objectiveTxt->colour = kWinningColour;
        objectiveTxt->text = kWinningText;
    }
}

// ---- map and opening ---------------------------------------------------------------

void SpawnManager::OnStartModeEnable() {
    const int m = CrossSceneState::current().teamMatchMap;
    if (m < 0 || m > 2) {
        Log::error(std::to_string(m) + " This index Out of Range");
        return;
    }
    GameManager* gm = engine::Shared::get<GameManager>();
    if (gm) {
        gm->MapEnable(m);
        using List = std::vector<Ref<Transform>>;
        const List* players[] = {&gm->playerSpawnsMap1, &gm->playerSpawnsMap2, &gm->playerSpawnsMap3};
        const List* enemies[] = {&gm->enemySpawnsMap1, &gm->enemySpawnsMap2, &gm->enemySpawnsMap3};
        const List* friends[] = {&gm->friendSpawnsMap1, &gm->friendSpawnsMap2, &gm->friendSpawnsMap3};
        auto copy = [](List& to, const List& from) {
            for (size_t i = 0; i < to.size() && i < from.size(); ++i) to[i] = from[i];
        };
        copy(PlayerSpawningPos, *players[m]);
        copy(spawnPositionsEnemy, *enemies[m]);
        copy(spawnPositionsFriend, *friends[m]);
        const Ref<SceneObject>* deathCameras[] = {&gm->deathAnimation1, &gm->deathAnimation2, &gm->deathAnimation3};
        const Ref<SceneObject>* cutScenes[] = {&gm->startingCutScen1, &gm->startingCutScen2, &gm->startingCutScen3};
        // A map without its own death camera or cut scene keeps the scene's.
        if (*deathCameras[m]) camera = *deathCameras[m];
        if (*cutScenes[m]) startingCutScene = *cutScenes[m];
        const std::string& sky = m == 1 ? gm->nightSkybox : gm->daySkybox;
        if (!sky.empty()) scenesky::show(object().scene(), sky);
    }
    Log::error(std::to_string(m) + " This Mode Active");
}

void SpawnManager::showPlayerCanvas(bool on) {
    for (const auto& part : PlayerCanvas) show(part, on);
}

Sequence SpawnManager::openingSequence() {
    showPlayerCanvas(false);
    show(startingCutScene, true);
    co_await seconds(kCutSceneSeconds);
    show(startingCutScene, false);
    if (FpsPlayer) {
        if (!PlayerSpawningPos.empty() && PlayerSpawningPos[0]) {
            FpsPlayer->transform().setPosition(PlayerSpawningPos[0]->position());
            FpsPlayer->transform().setRotation(PlayerSpawningPos[0]->rotation());
        }
        FpsPlayer->setActive(true);
    }
    CountDown_Start();
}

void SpawnManager::CountDown_Start() {
    showPlayerCanvas(false);
    show(CountDownPannel, true);
    if (!IsCountDownOnGameStart) setText(CountDownHeadingText, kRespawningHeading);
    startSequence(countDownSequence());
}

Sequence SpawnManager::countDownSequence() {
    while (counter >= 0) {
        setText(countDownText, std::to_string(counter));
        if (counter != 0) {
            --counter;
            co_await seconds(kCountDownStepSeconds);
            continue;
        }
        co_await seconds(kCountDownLastSeconds);
        counter = kCountDownFrom;
        show(CountDownPannel, false);
        showPlayerCanvas(true);
        if (IsCountDownOnGameStart) {
            spawnBothTeams();
            IsCountDownOnGameStart = false;
        } else {
            ReSpawnPlayer();
        }
        co_return;
    }
}

// ---- bots ------------------------------------------------------------------------------

void SpawnManager::spawnBothTeams() {
    TDMPlayersHandlerScript* r = roster();
    if (!r) return;
    auto pick = [](const std::vector<Template>& from) {
        const Template* t = anyOf(from);
        return t ? *t : Template();
    };
    for (int i = 0; i < r->playerInTeamB; ++i) startSequence(SpawnPrefab(0.0f, pick(AIPrefabEnemy), true));
    for (int i = 0; i < r->playerInTeamA - 1; ++i) startSequence(SpawnPrefab(0.0f, pick(AIPrefabFriend), false));
}

void SpawnManager::SpawnEnemyBots() {
    if (const Template* t = anyOf(AIPrefabEnemy)) startSequence(SpawnPrefab(timeBetweenSpawnsEnemy, *t, true));
}

void SpawnManager::SpawnFriendlyBot() {
    if (const Template* t = anyOf(AIPrefabFriend)) startSequence(SpawnPrefab(timeBetweenSpawnsFriend, *t, false));
}

PlayerInfoPtr SpawnManager::waitingProfile(bool isEnemy, bool& guarded) const {
    guarded = true;
    const TDMPlayersHandlerScript* r = roster();
    if (!r) return nullptr;
    auto waiting = [this](const std::vector<PlayerInfoPtr>& team, int i) {
        if (i < 0 || i >= static_cast<int>(team.size())) return false;
        const PlayerInfoPtr& p = team[static_cast<size_t>(i)];
        return p && p->isDead && !claimed_.count(p.get());
    };
    if (isEnemy) {
        for (int i = 0; i < r->playerInTeamB; ++i)
            if (waiting(r->TeamBPlayers, i)) return r->TeamBPlayers[static_cast<size_t>(i)];
        return nullptr;
    }
    // Team A's entry 0 is the player, who is never a bot.
    if (SavedKeys::TeamsArrangement.read() == 1) {
        for (int i = 1; i < r->playerInTeamA; ++i)
            if (waiting(r->TeamAPlayers, i)) return r->TeamAPlayers[static_cast<size_t>(i)];
        return nullptr;
    }
    guarded = false;
    for (int i = r->playerInTeamA - 1; i >= 1; --i)
        if (waiting(r->TeamAPlayers, i)) return r->TeamAPlayers[static_cast<size_t>(i)];
    return nullptr;
}

Sequence SpawnManager::SpawnPrefab(float time, Template prefab, bool isEnemy) {
    co_await seconds(time);
    if (!prefab || matchOver_) co_return;
    bool guarded = true;
    const PlayerInfoPtr profile = waitingProfile(isEnemy, guarded);
    if (!profile) co_return;
    if (!guarded) {
        // Any friendly spawn point, taken at once.
        const Ref<Transform>* at = anyOf(spawnPositionsFriend);
        if (!at) co_return;
        if (SceneObject* bot = instantiate(prefab, *at ? (*at)->position() : Vec3{}, Quat{})) handOver(*bot, profile);
        co_return;
    }
    const std::vector<Ref<Transform>>* points = isEnemy ? &spawnPositionsEnemy : &spawnPositionsFriend;

    // Guarded placement: one of the side's first spawn points, once nobody stands near it.
    ProfileClaim claim(claimed_, profile.get());
    const int candidates = std::min(kGuardedSpawnPoints, static_cast<int>(points->size()));
    if (candidates == 0) {
        Log::error(std::string("SpawnManager: no ") + (isEnemy ? "enemy" : "friendly") + " spawn points");
        co_return;
    }
    for (;;) {
        const Ref<Transform>& at = (*points)[static_cast<size_t>(Rand::range(0, candidates))];
        if (at) {
            const std::vector<Collider*> near =
                Physics::overlapSphere(at->position(), kSpawnCheckRadius, detectPosition);
            Log::info(std::to_string(near.size()));
            if (near.empty()) {
                // The profile is handed over as the bot is made, before its first frame.
                if (SceneObject* bot = instantiate(prefab, at->position(), Quat{})) handOver(*bot, profile);
                co_return;
            }
        }
        co_await seconds(kSpawnRetrySeconds);
        if (matchOver_) co_return;
    }
}

void SpawnManager::handOver(SceneObject& bot, const PlayerInfoPtr& profile) {
    profile->isDead = false;
    if (auto* name = bot.getComponentInChildren<CharacterName>(true)) name->Name = profile->playerName;
    if (auto* ai = bot.getComponentInChildren<TdmAI>(true)) {
        const int gun = profile->botGunID;
        const BotWeapon* weapon =
            gun >= 0 && gun < static_cast<int>(botWeapons.size()) ? &botWeapons[static_cast<size_t>(gun)] : nullptr;
        ai->takeProfile(profile, weapon);
    }
}

// ---- scores ----------------------------------------------------------------------------

void SpawnManager::AddPlayerKills() {
    PlayerTeamKillsCounter = engine::saturatingAdd(PlayerTeamKillsCounter, 1);
    PlayerScore = engine::saturatingAdd(PlayerScore, kPointsPerKill);
    UpdateGameTextScore();
}

void SpawnManager::AddEnemieKills() {
    EnemieKillsCounter = engine::saturatingAdd(EnemieKillsCounter, 1);
    EnemiesScore = engine::saturatingAdd(EnemiesScore, kPointsPerKill);
    UpdateGameTextScore();
}

void SpawnManager::UpdateGameTextScore() {
    setText(EnemiesKillsText, std::to_string(EnemieKillsCounter));
    setText(EnemiesScoreText, std::to_string(EnemiesScore));
    setText(PlayerKillsText, std::to_string(PlayerTeamKillsCounter));
    setText(PlayerScoreText, std::to_string(PlayerScore));
}

PlayerInfo* SpawnManager::ownProfile() const {
    TDMPlayersHandlerScript* r = roster();
    return r && !r->TeamAPlayers.empty() ? r->TeamAPlayers[0].get() : nullptr;
}

void SpawnManager::playerDeath() {
    if (PlayerInfo* me = ownProfile()) me->playerDeaths = engine::saturatingAdd(me->playerDeaths, 1);
}

// ---- the player -------------------------------------------------------------------------

void SpawnManager::ReSpawnPlayer() { startSequence(respawnSequence()); }

Sequence SpawnManager::respawnSequence() {
    co_await seconds(kRespawnSeconds);
    // The result panel has taken the rig away for good.
    if (matchOver_) co_return;
    PlayerController* controller = FpsPlayer ? FpsPlayer->getComponent<PlayerController>() : nullptr;
    if (controller) controller->hitpoints = kRespawnHitpoints;
    if (!PlayerSpawningPos.empty()) {
        playerPosIndex = Rand::range(0, static_cast<int>(PlayerSpawningPos.size()));
        const Ref<Transform>& at = PlayerSpawningPos[static_cast<size_t>(playerPosIndex)];
        if (FpsPlayer && at) {
            FpsPlayer->transform().setPosition(at->position());
            FpsPlayer->transform().setRotation(at->rotation());
        }
    }
    show(FpsPlayer, true);
    if (weaponsPanel) weaponsPanel->PrimaryWeapon();
    show(camera, false);
    if (controller) {
        controller->hitpoints = kRespawnHitpoints;
        controller->playerDie = false;
    }
}

// ---- the end of the match ----------------------------------------------------------------

void SpawnManager::TimeOver() {
    // The match's rewards and statistics are saved together: a kill half-way
    // through must not leave a win counted in a match that is not.
    engine::StoreBatch rewards;
    matchOver_ = true;
    services::Analytics::logEvent(AnalyticsEvents::TDM_Mode_Completed);
    if (BgMusice) BgMusice->object().setActive(false);
    if (CountDownPannel && CountDownPannel->activeSelf()) {
        stopAllSequences();
        show(CountDownPannel, false);
    }
    for (CharacterName* bot : object().scene().findObjectsOfType<CharacterName>(true)) destroy(&bot->object());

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
        if (CrossSceneState::current().menuMode == CrossSceneState::kTeamDeathmatchMode)
            wallet::add(SavedKeys::TDMWinCound, 1);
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
        if (me && me->playerDeaths > 0 && r->TeamBPlayers.size() > kPlayerDeathsRow &&
            BattleCompleteTeamB_Data.size() > kPlayerDeathsRow && r->TeamBPlayers[kPlayerDeathsRow])
            if (SceneObject* row = BattleCompleteTeamB_Data[kPlayerDeathsRow].get())
                if (Text* kills = rowText(*row, kRowKills))
                    kills->text = std::to_string(r->TeamBPlayers[kPlayerDeathsRow]->playerKills + me->playerDeaths);
    }

    setText(CompleteEnemyScoreText, std::to_string(EnemieKillsCounter));
    setText(CompletePlayerScoreText, std::to_string(PlayerTeamKillsCounter));
    show(VictoryPopUP, true);
    startSequence(resultPanelSequence(kResultPanelDelaySeconds));
    payRewards(won);
}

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

void SpawnManager::payRewards(bool won) {
    (void)won;  // both outcomes pay the same
    wallet::add(SavedKeys::NumberOfCoins, engine::saturatingMul(PlayerScore, kCoinsPerPoint));
    wallet::add(SavedKeys::NumberOfDaimonds, Rand::range(kDiamondsMin, kDiamondsMax + 1));
    const PlayerInfo* me = ownProfile();
    wallet::add(SavedKeys::TotalKills, me ? me->playerKills : 0);
    const int matches = wallet::add(SavedKeys::TotalMatch, 1);
    // A hand-edited count below zero would make no match at all: no share to divide.
    SavedKeys::WiningPercentage.write(
        matches > 0
            ? static_cast<int>(std::clamp(static_cast<long long>(SavedKeys::PlayerWinMatches.read()) * 100 / matches,
                                          static_cast<long long>(std::numeric_limits<int>::min()),
                                          static_cast<long long>(std::numeric_limits<int>::max())))
            : 0);
}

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
    if (BgMusice) BgMusice->object().setActive(true);
    services::AdsService::current().showInterstitial(AdPlacements::PriorityInterstitial);
    Time::setTimeScale(0.0f);
}

void SpawnManager::CompletePanelShow() {
    const PlayerInfo* me = ownProfile();
    const int kills = me ? me->playerKills : 0;
    setText(playerNameText, SavedKeys::PlayerName.read());
    setText(enemyKillsText, std::to_string(kills));
    setText(totalDeathsText, std::to_string(me ? me->playerDeaths : 0));
    setText(objectiveBonusText, std::to_string(kills * kObjectiveBonusPerKill));
    setText(totalRewardText, std::to_string(kills * kShownRewardPerKill));
}

// ---- pause and navigation ---------------------------------------------------------------

void SpawnManager::OnPauseClick() {
    Time::setTimeScale(0.0f);
    show(PausePanel, true);
    showPlayerCanvas(false);
}

void SpawnManager::Resume() {
    Time::setTimeScale(1.0f);
    show(PausePanel, false);
    showPlayerCanvas(true);
}

// A second press, or one while another load is under way, leaves the match
// as the first press left it: one load, and the roster kept for a restart.
void SpawnManager::Home() {
    std::shared_ptr<LoadOperation> op = SceneLoads::loadAsync(PrefKey::MainMenuSceneName);
    if (!op) return;
    Time::setTimeScale(1.0f);
    show(GameCompletePanel, false);
    // The menu builds a fresh roster.
    if (TDMPlayersHandlerScript* r = roster()) destroy(&r->object().transform().root()->object());
    showLoading(loading, std::move(op));
}

void SpawnManager::Restart() {
    std::shared_ptr<LoadOperation> op = SceneLoads::loadAsync(Scenes::activeName());
    if (!op) return;
    Time::setTimeScale(1.0f);
    show(GameCompletePanel, false);
    showLoading(loading, std::move(op));
}

void SpawnManager::NativeShareBtn() {
    const std::string path = (std::filesystem::path(App::temporaryCachePath()) / kScreenshotFile).string();
    ScreenCapture::current().captureAtEndOfFrame(path);
}

// ---- kill feed ---------------------------------------------------------------------------

void SpawnManager::SetKillFeed(const KillFeed& feed) {
    if (SceneObject* entry = newestEntry(KillfeedPrefab, KillfeedPanel))
        if (auto* display = entry->getComponentInChildren<killfeed::KillFeedEntry>(true)) display->Initialise(feed);
}

void SpawnManager::SetLocalKillFeed(const KillInfo& info, killfeed::LocalKillDisplayMode mode) {
    if (mode == killfeed::LocalKillDisplayMode::Individual) {
        if (LocalKillIndividual) LocalKillIndividual->Show(info);
        return;
    }
    auto add = [&](bool headShot) {
        if (SceneObject* entry = newestEntry(LocalKillPrefab, LocalKillPanel))
            if (auto* display = entry->getComponentInChildren<killfeed::LocalKillEntry>(true))
                display->Initialise(info, headShot);
    };
    if (info.byHeadShot) add(true);
    add(false);
}
