// The team-match manager of "Gameplay 1" and "GrenadeMatch": lays out the
// chosen map, plays the opening cut scene and the count-down, spawns the bots
// of both teams from the roster and replaces them when they die, keeps the
// team scores, respawns the player, and when the match clock runs out decides
// the match, fills the result tables, pays the rewards and shows the result
// panel. It is also where the kill feed puts its entries.
#pragma once
#include <set>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/objects/template.h"
#include "engine/physics/layermask.h"
#include "engine/sequences/sequence.h"
#include "engine/ui/picture.h"
#include "game/player/playerinfo.h"
#include "game/teammatch/botweapon.h"
#include "packages/killfeed/killfeedentry.h"
#include "packages/killfeed/killfeedhub.h"
#include "packages/killfeed/localkillindividual.h"

namespace engine {
class AudioSource;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
class TDMPlayersHandlerScript;
class SelectedGuns;

class SpawnManager : public engine::Component, public killfeed::FeedDisplay {
    FPS_COMPONENT(SpawnManager)
public:
    static constexpr int kPointsPerKill = 10;
    static constexpr float kCutSceneSeconds = 14.0f;
    static constexpr float kCountDownStepSeconds = 1.1f;
    static constexpr float kCountDownLastSeconds = 1.5f;
    static constexpr int kCountDownFrom = 5;
    static constexpr float kRespawnSeconds = 4.0f;
    static constexpr float kRespawnHitpoints = 1000.0f;
    static constexpr float kSpawnCheckRadius = 10.0f;
    static constexpr float kSpawnRetrySeconds = 0.2f;
    static constexpr int kGuardedSpawnPoints = 4;
    static constexpr float kResultPanelDelaySeconds = 1.0f;
    static constexpr float kResultFreezeSeconds = 3.0f;

    SpawnManager();

    static const engine::FieldTable& publishedFields();


    void awake() override;
    // The match clock's time goes to `TimerText`, and its end ends the match.
    void listenToClock();
    void onEnable() override;
    void start() override;
    void update() override;

    void AddPlayerKills();
    void AddEnemyKills();
    void UpdateGameTextScore();
    void SpawnEnemyBots();
    void SpawnFriendlyBot();
    // Starts the player respawn.
    virtual void ReSpawnPlayer();
    // The match clock reached zero: ends the match.
    virtual void TimeOver();
    void SetKillFeed(const KillFeed& feed) override;
    void SetLocalKillFeed(const KillInfo& info, killfeed::LocalKillDisplayMode mode) override;
    void CountDown_Start();
    void OnPauseClick();
    void Resume();
    void Home();
    void Restart();
    void NativeShareBtn();
    void playerDeath();
    void CompletePanelShow();
    // The map of `MenuManager.selectedMode`: map, spawn points, death camera,
    // cut scene, sky. Runs when the manager is created, as its scene loads.
    void OnStartModeEnable();

    engine::Sequence SpawnPrefab(float time, engine::Template prefab, bool isEnemy);

    engine::Ref<engine::SceneObject> FpsPlayer;
    float timeBetweenSpawnsEnemy = 2.0f;
    std::vector<engine::Template> AIPrefabEnemy;
    std::vector<engine::Ref<engine::Transform>> spawnPositionsEnemy;
    float timeBetweenSpawnsFriend = 2.0f;
    std::vector<engine::Template> AIPrefabFriend;
    std::vector<engine::Ref<engine::Transform>> spawnPositionsFriend;
    engine::Ref<TDMPlayersHandlerScript> playerStatsHolder;
    std::vector<engine::Ref<engine::Transform>> PlayerSpawningPos;
    engine::Template KillfeedPrefab;
    engine::Template LocalKillPrefab;
    engine::Ref<engine::Transform> LocalKillPanel;
    engine::Ref<engine::Transform> KillfeedPanel;
    engine::Ref<killfeed::LocalKillIndividual> LocalKillIndividual;
    std::vector<engine::Ref<engine::SceneObject>> PlayerCanvas;
    engine::Ref<engine::SceneObject> GameCompletePanel;
    engine::Ref<engine::SceneObject> VictoryPopUP;
    std::vector<engine::Ref<engine::SceneObject>> BattleCompleteTeamA_Data;
    std::vector<engine::Ref<engine::SceneObject>> BattleCompleteTeamB_Data;
    engine::Ref<engine::Text> EnemiesKillsText;
    engine::Ref<engine::Text> EnemiesScoreText;
    engine::Ref<engine::Text> PlayerKillsText;
    engine::Ref<engine::Text> PlayerScoreText;
    engine::Ref<engine::Text> CompletePlayerScoreText;
    engine::Ref<engine::Text> CompleteEnemyScoreText;
    // The match clock, written by the match timer.
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::Image> HeadingImage;
    engine::Picture VictorySprite;
    engine::Picture FailedSprite;
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<engine::SceneObject> PausePanel;
    engine::Ref<engine::Text> PlayerNameLabel;
    engine::Ref<engine::Text> Kills;
    engine::Ref<engine::Text> Deaths;
    engine::Ref<engine::Text> Reward;
    engine::Ref<engine::Text> countDownText;
    engine::Ref<engine::Text> CountDownHeadingText;
    engine::Ref<engine::SceneObject> CountDownPanel;
    bool IsCountDownOnGameStart = true;
    // The death camera, shown while the player is dead.
    engine::Ref<engine::SceneObject> camera;
    engine::Ref<engine::AudioSource> BgMusic;
    int EnemyKillsCounter = 0;
    int PlayerTeamKillsCounter = 0;
    int EnemiesScore = 0;
    int PlayerScore = 0;
    engine::Ref<engine::Text> playerNameText{"SpawnManager._playerName"};
    engine::Ref<engine::Text> enemyKillsText{"SpawnManager._enemyKills"};
    engine::Ref<engine::Text> totalDeathsText{"SpawnManager._TotalDeaths"};
    engine::Ref<engine::Text> objectiveBonusText{"SpawnManager._ObjectiveBouns"};
    engine::Ref<engine::Text> totalRewardText{"SpawnManager._TotalReward"};
    engine::Ref<engine::SceneObject> VictoryIMG;
    engine::Ref<engine::SceneObject> DefeatIMG;
    engine::Ref<engine::SceneObject> victoryPanel;
    engine::Ref<engine::SceneObject> DefeatPanel;
    engine::Ref<engine::SceneObject> startingCutScene;
    engine::Ref<engine::Text> objectiveTxt;
    engine::Ref<engine::Text> ResultText{"SpawnManager.ResultText"};
    int fakeEnemyKillDisplay = 0;
    engine::Ref<SelectedGuns> weaponsPanel;
    int playerPosIndex = 0;
    engine::LayerMask detectPosition;
    int playerWinMatches = 0;
    int playerLossMatches = 0;
    int counter = kCountDownFrom;

    // How bots fight with each weapon, by weapon number (the bot table's).
    std::vector<BotWeapon> botWeapons;

private:
    engine::Sequence openingSequence();
    engine::Sequence countDownSequence();
    engine::Sequence respawnSequence();
    engine::Sequence resultPanelSequence(float delay);
    void spawnBothTeams();
    void showPlayerCanvas(bool on);
    // The waiting profile the next bot of a side brings in, none when every one
    // plays or is claimed; `guarded` tells whether it goes through the guarded placement.
    PlayerInfoPtr waitingProfile(bool isEnemy, bool& guarded) const;
    void handOver(engine::SceneObject& bot, const PlayerInfoPtr& profile);
    void fillResultRows(const std::vector<PlayerInfoPtr>& team,
                        const std::vector<engine::Ref<engine::SceneObject>>& rows);
    void payRewards(bool won);
    TDMPlayersHandlerScript* roster() const { return playerStatsHolder.get(); }
    // The player's own profile: entry 0 of team A; none without a roster.
    PlayerInfo* ownProfile() const;

    // Profiles a running spawning sequence has chosen and not yet handed over:
    // two sequences never bring in the same profile.
    std::set<const PlayerInfo*> claimed_;
    // Time is over: replacements still waiting bring in no more bots, and a
    // player respawn still waiting does not bring the rig back.
    bool matchOver_ = false;
};
