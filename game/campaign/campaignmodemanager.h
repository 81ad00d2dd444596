// The campaign level manager. The saved level picks the map (odd levels map
// 2) and the enemy quota; every enemy death counts it down, and at zero the
// waves stop and the boss comes. The boss's removal completes the level, the
// player's death fails it: either way a result panel with the kills, the head
// shots and the coin reward, an interstitial request, and the game frozen
// until a button loads a scene. Scene builders set the references; any of
// them may stay empty, and what needs a missing one is skipped.
#pragma once
#include <string>
#include <vector>

#include "engine/core/listenerlist.h"
#include "engine/math/saturating.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/sequences/sequence.h"
#include "game/core/adplacements.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class BossSpawning;
class WaveSpawner;

class CampaignModeManager : public engine::Component {
    FPS_COMPONENT(CampaignModeManager)
public:
    // Levels below this many need 4 kills per shown level number; later ones kLateQuota.
    static constexpr int kRampLevels = 4;
    static constexpr int kKillsPerRampLevel = 4;
    static constexpr int kLateQuota = 13;
    static constexpr int kRewardPerKill = 10;
    static constexpr int kLevelBaseReward = 500;
    static constexpr float kCompleteRewardSeconds = 2.0f;
    static constexpr float kCompletePanelSeconds = 1.0f;
    static constexpr float kFailPanelSeconds = 2.0f;
    static inline const std::string kInterstitialPlacement = AdPlacements::PriorityInterstitial;

    static int quotaRule(int level);
    static int levelRewardFor(int kills, int headShots) {
        return engine::saturatingMul(engine::saturatingAdd(kills, headShots), kRewardPerKill);
    }

    CampaignModeManager();

    static const engine::FieldTable& publishedFields();

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    void KilledEnemy();
    void HeadShotAddition();
    void NextLevel();
    void RestartLevel();
    void GotoHome();
    engine::Sequence ShowComplete();
    engine::Sequence ShowFail();

    engine::Ref<engine::SceneObject> player;
    std::vector<engine::Ref<engine::SceneObject>> playerUIPanel;
    std::vector<engine::Ref<engine::SceneObject>> playerSpawnPosition;
    std::vector<engine::Ref<engine::SceneObject>> playerSpawnPositionFor2ndMode;
    int TotalEnemy = 0;
    engine::Ref<engine::SceneObject> completePanel;
    engine::Ref<engine::SceneObject> FailPanel;
    engine::Ref<engine::SceneObject> PausePanel;
    engine::Ref<engine::Text> TotalEnemyTxt{"CampaignModeManager.TotalEnemyTxt"};
    int totalkilling = 0;
    engine::Ref<engine::Text> levelNumber{"CampaignModeManager.levelNumber"};
    int currentLevelNumber = 0;
    int currentLevelNumberShow = 0;
    // The first entries, one per level the level select offers, are filled
    // from the quota rule at start; any later ones keep the scene's values.
    std::vector<int> EnemyCountingPerLevel;
    int totalEnemyKill = 0;  // not used
    // Head-shot kills in this level, raised by the player's hit-scan kills (game events).
    int totalHeadShot = 0;
    int levelReward = 0;
    int TotalReward = 0;
    engine::Ref<engine::Text> totalEnemyKillsOnCompletion{"CampaignModeManager.totalEnemyKillsOnCompletion"};
    engine::Ref<engine::Text> totalHeadshotOnCompletion{"CampaignModeManager.totalHeadshotOnCompletion"};
    engine::Ref<engine::Text> levelRewardOnCompletion{"CampaignModeManager.levelRewardOnCompletion"};
    engine::Ref<engine::Text> totalRewardOnCompletion{"CampaignModeManager.totalRewardOnCompletion"};
    engine::Ref<engine::Text> totalEnemyKillsOnFail{"CampaignModeManager.totalEnemyKillsOnFail"};
    engine::Ref<engine::Text> totalHeadshotOnFail{"CampaignModeManager.totalHeadshotOnFail"};
    engine::Ref<engine::Text> levelRewardOnFail{"CampaignModeManager.levelRewardOnFail"};
    engine::Ref<engine::Text> totalRewardOnFail{"CampaignModeManager.totalRewardOnFail"};
    engine::Ref<BossSpawning> bossSpawn;
    engine::Ref<WaveSpawner> waveManager;
    engine::Ref<engine::SceneObject> Map1;
    engine::Ref<engine::SceneObject> Map2;
    // Sky material names; `sky` is the one the level shows.
    std::string map1Sky;
    std::string map2Sky;
    std::string sky;

private:
    bool mapTwo() const { return currentLevelNumber % 2 != 0; }
    void chooseMap();
    bool mapChosen_ = false;
    void placePlayer();
    void fillQuotaTable();
    int quotaOf(int level) const;
    static int levelCount();
    // Counts one death toward the quota; a boss is not part of it.
    void enemyDied(engine::SceneObject& victim);
    // Fills the result numbers and pays the reward.
    void settle(const engine::Ref<engine::Text>& kills, const engine::Ref<engine::Text>& headShots,
                const engine::Ref<engine::Text>& levelRewardText, const engine::Ref<engine::Text>& totalRewardText);
    void hidePlayerAndHud();
    static void freezeBehindAdvert();

    // The deaths recorded by their killing hits this frame, counted at its end (lateUpdate).
    std::vector<engine::Ref<engine::SceneObject>> deathsThisFrame_;
    // A report is acted on in the frame after it was first seen whole, so the
    // outcome does not depend on the order the scene's objects update in.
    bool completeSeen_ = false;
    bool deadSeen_ = false;
    // One outcome per level: a death during the complete screen pays nothing more.
    bool outcomeStarted_ = false;
};
