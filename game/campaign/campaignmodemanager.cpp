#include "game/campaign/campaignmodemanager.h"
#include "game/core/crossscenestate.h"

#include <string>

#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/math/saturating.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/transform.h"
#include "engine/physics/charactermover.h"
#include "engine/rand/rand.h"
#include "engine/scenes/scenedirector.h"
#include "engine/store/store.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/campaign/bossspawning.h"
#include "game/campaign/wavespawner.h"
#include "game/core/campaignlength.h"
#include "game/core/gameevents.h"
#include "game/core/savedkeys.h"
#include "game/core/scenelist.h"
#include "game/core/sceneloads.h"
#include "game/core/scenesky.h"
#include "game/core/showobject.h"
#include "game/core/wallet.h"
#include "game/player/playerrotate.h"
#include "packages/enemyai/bossdamagereceiver.h"
#include "packages/enemyai/deadbody.h"
#include "packages/services/adsservice.h"

using namespace engine;

namespace {

// A text field prints what the panel shows.
std::string shown(const Ref<Text>& text) { return text ? text->text : std::string(); }

void setText(const Ref<Text>& text, const std::string& value) {
    // An unset text is skipped, so a panel may leave some of its labels out.
    if (text) text->text = value;
}

}  // namespace

int CampaignModeManager::quotaRule(int level) {
    // A level below the first (a hand-edited store) plays as the first, as the level select shows it.
    if (level < 0) level = 0;
    // Levels count from 0: level 2, if still on the ramp, needs three times kKillsPerRampLevel.
    // From kRampLevels on, the quota is the same for each level.
    return level < kRampLevels ? kKillsPerRampLevel * (level + 1) : kLateQuota;
}

const engine::FieldTable& CampaignModeManager::publishedFields() {
    using C = CampaignModeManager;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<CampaignModeManager>()},
        {"enemyCounter", [](C&) { return &CrossSceneState::current().enemiesLeft; }},
        {"checkCompletor", [](C&) { return &CrossSceneState::current().levelComplete; }},
        {"CheckDead", [](C&) { return &CrossSceneState::current().playerDied; }},
        {"CheckEnemyDead", [](C&) { return &CrossSceneState::current().enemyDeadCount; }},
        FPS_FIELD(C, player),
        FPS_FIELD(C, playerUIPanel),
        FPS_FIELD(C, playerSpawnPosition),
        FPS_FIELD(C, playerSpawnPositionFor2ndMode),
        FPS_FIELD(C, TotalEnemy),
        FPS_FIELD(C, completePanel),
        FPS_FIELD(C, FailPanel),
        FPS_FIELD(C, PausePanel),
        FPS_FIELD(C, totalkilling),
        FPS_FIELD(C, currentLevelNumber),
        FPS_FIELD(C, currentLevelNumberShow),
        FPS_FIELD(C, totalEnemyKill),
        FPS_FIELD(C, totalHeadShot),
        FPS_FIELD(C, levelReward),
        FPS_FIELD(C, TotalReward),
        FPS_FIELD(C, bossSpawn),
        FPS_FIELD(C, waveManager),
        FPS_FIELD(C, Map1),
        FPS_FIELD(C, Map2),
        {"TotalEnemyTxt", [](const C& c) { return shown(c.TotalEnemyTxt); }},
        {"levelNumber", [](const C& c) { return shown(c.levelNumber); }},
        FPS_FIELD(C, EnemyCountingPerLevel),
        {"totalEnemyKillsOnCompletion", [](const C& c) { return shown(c.totalEnemyKillsOnCompletion); }},
        {"totalHeadshotOnCompletion", [](const C& c) { return shown(c.totalHeadshotOnCompletion); }},
        {"levelRewardOnCompletion", [](const C& c) { return shown(c.levelRewardOnCompletion); }},
        {"totalRewardOnCompletion", [](const C& c) { return shown(c.totalRewardOnCompletion); }},
        {"totalEnemyKillsOnFail", [](const C& c) { return shown(c.totalEnemyKillsOnFail); }},
        {"totalHeadshotOnFail", [](const C& c) { return shown(c.totalHeadshotOnFail); }},
        {"levelRewardOnFail", [](const C& c) { return shown(c.levelRewardOnFail); }},
        {"totalRewardOnFail", [](const C& c) { return shown(c.totalRewardOnFail); }},
        {"_map1SkyBox", &C::map1Sky},
        {"_map2SkyBox2", &C::map2Sky},
        FPS_FIELD(C, sky),
    });
    return table;
}

CampaignModeManager::CampaignModeManager() {
    engine::Shared::set(this);
    operation("KilledEnemy", [this](const Value&) { KilledEnemy(); });
    operation("HeadShotAddition", [this](const Value&) { HeadShotAddition(); });
    operation("NextLevel", [this](const Value&) { NextLevel(); });
    operation("RestartLevel", [this](const Value&) { RestartLevel(); });
    operation("GotoHome", [this](const Value&) { GotoHome(); });
}

void CampaignModeManager::awake() {
    // A scene built with its maps wired wakes this once the build is done and
    // before the load bakes the navigation mesh: the mesh then holds the shown
    // map's pieces only. Maps wired later are chosen at start.
    if (Map1 || Map2) chooseMap();
    // The shared instance (the last manager created) answers for the campaign.
    GameEvents& events = GameEvents::current();
    // The quota counts a death as the body falls, at the end of the frame its
    // hit points ran out; a killing hit's record comes earlier in that frame
    // and waits for it. One moment for both, so the boss is called at the
    // same point of a frame however the last enemy died.
    events.characterDied.listen(*this, [this](const CharacterDeath& death) {
        if (!death.record.victim) return;
        const auto* body = death.record.victim->getComponent<enemyai::DeadBody>();
        if (body && body->isDead()) enemyDied(*death.record.victim);
        else deathsThisFrame_.emplace_back(death.record.victim);
    });
    events.playerLost.listen(*this, [this](const PlayerDeath&) {
        if (engine::Shared::is(this)) CrossSceneState::current().playerDied = true;
    });
    events.enemyKilled.listen(*this, [this](const EnemyKill& kill) {
        if (kill.byBullet && kill.record.headShot && engine::Shared::is(this)) HeadShotAddition();
    });
    // The boss gone completes the level.
    events.bossGone.listen(*this, [this](const BossGone&) {
        if (engine::Shared::is(this)) CrossSceneState::current().levelComplete = true;
    });
}

void CampaignModeManager::start() {
    if (!mapChosen_) chooseMap();
    Time::setTimeScale(1);
    CrossSceneState::current().levelComplete = false;
    // The new level's player is alive: a report left from the last scene is stale.
    CrossSceneState::current().playerDied = false;
    placePlayer();
    fillQuotaTable();
    CrossSceneState::current().enemiesLeft = TotalEnemy = quotaOf(currentLevelNumber);
    setText(TotalEnemyTxt, std::to_string(totalkilling) + "/" + std::to_string(TotalEnemy));
    currentLevelNumberShow = saturatingAdd(currentLevelNumber, 1);
    setText(levelNumber, "LEVEL: " + std::to_string(currentLevelNumberShow));
}

void CampaignModeManager::chooseMap() {
    mapChosen_ = true;
    currentLevelNumber = SavedKeys::CurrentLevel.read();
    Log::info("Current Level Load: " + std::to_string(currentLevelNumber));
    const bool two = mapTwo();
    Log::info(two ? "Map 2" : "Map 1");
    show(Map1, !two);
    show(Map2, two);
    sky = two ? map2Sky : map1Sky;
    if (!sky.empty()) scenesky::show(object().scene(), sky);
}

void CampaignModeManager::placePlayer() {
    const bool two = mapTwo();
    const std::vector<Ref<SceneObject>>& points = two ? playerSpawnPositionFor2ndMode : playerSpawnPosition;
    Log::info(two ? "Map 2 Player Spawn Points" : "Map 1 Player Spawn Points");
    if (!player) return;
    // The last point is never drawn; a single point is drawn all the same.
    const int count = static_cast<int>(points.size());
    const Ref<SceneObject>& at =
        count > 0 ? points[static_cast<size_t>(Rand::range(0, count - 1))] : Ref<SceneObject>{};
    const Ref<SceneObject>& facing =
        count > 0 ? points[static_cast<size_t>(Rand::range(0, count - 1))] : Ref<SceneObject>{};
    if (!at || !facing) {
        Log::error("CampaignModeManager: a player spawn point of this map is missing; the player stays where it is");
    } else {
        player->transform().setPosition(at->transform().position());
        player->transform().setRotation(facing->transform().rotation());
        if (auto* look = player->getComponent<PlayerRotate>()) look->faceFrom(player->transform().localRotation());
        const Vec3 p = player->transform().position();
        Log::info(std::string(two ? "Map 2" : "Map 1") + " Spawn Position: (" + std::to_string(p.x) + ", " +
                  std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
    }
    if (auto* mover = player->getComponent<CharacterMover>()) mover->setEnabled(true);
}

// The level select is met on the way into every level, but its scene is gone
// by now; without it the campaign's fixed length is used.
int CampaignModeManager::levelCount() { return CampaignLength::levels(); }

void CampaignModeManager::fillQuotaTable() {
    const int count = levelCount();
    // The list is lengthened but not shortened. With 10 levels and 12 entries, the first 10 are
    // overwritten by the rule and the last two keep their values.
    if (count > static_cast<int>(EnemyCountingPerLevel.size())) {
        Log::error("CampaignModeManager: the quota list holds " + std::to_string(EnemyCountingPerLevel.size()) +
                   " levels of " + std::to_string(count) + "; it is lengthened");
        EnemyCountingPerLevel.resize(static_cast<size_t>(count), 0);
    }
    for (int i = 0; i < count; ++i) EnemyCountingPerLevel[static_cast<size_t>(i)] = quotaRule(i);
}

int CampaignModeManager::quotaOf(int level) const {
    // A level outside the table, including a negative one from the store, falls through to the
    // rule, so the level still gets a quota.
    if (level >= 0 && level < static_cast<int>(EnemyCountingPerLevel.size()))
        return EnemyCountingPerLevel[static_cast<size_t>(level)];
    Log::error("CampaignModeManager: no quota for level " + std::to_string(level) + "; the quota rule gives " +
               std::to_string(quotaRule(level)));
    return quotaRule(level);
}

void CampaignModeManager::update() {
    if (CrossSceneState::current().levelComplete && completeSeen_) {
        CrossSceneState::current().levelComplete = false;
        if (!outcomeStarted_) {
            outcomeStarted_ = true;
            startSequence(ShowComplete());
        }
    }
    if (CrossSceneState::current().playerDied && deadSeen_) {
        if (!outcomeStarted_) {
            outcomeStarted_ = true;
            startSequence(ShowFail());
        }
        CrossSceneState::current().playerDied = false;
    }
}

void CampaignModeManager::lateUpdate() {
    std::vector<Ref<SceneObject>> deaths;
    deaths.swap(deathsThisFrame_);
    for (const Ref<SceneObject>& victim : deaths)
        if (victim) enemyDied(*victim);
    completeSeen_ = CrossSceneState::current().levelComplete;
    deadSeen_ = CrossSceneState::current().playerDied;
}

void CampaignModeManager::enemyDied(SceneObject& victim) {
    auto* body = victim.getComponent<enemyai::DeadBody>();
    // A boss dies the same way; it is not part of the quota.
    if (!body || body->getComponentInChildren<enemyai::BossDamageReceiver>(true)) return;
    CrossSceneState::current().enemiesLeft = saturatingSub(CrossSceneState::current().enemiesLeft, 1);
    KilledEnemy();
    if (CrossSceneState::current().enemiesLeft != 0) return;
    if (waveManager) waveManager->setEnabled(false);
    if (!body->tempSpawnBoss) {
        if (bossSpawn) bossSpawn->BossSpawn();
        else Log::error("CampaignModeManager: no boss encounter is set; the level has no boss");
        body->tempSpawnBoss = true;
    }
}

void CampaignModeManager::KilledEnemy() {
    // Counts up separately from enemyCounter, for the label and the reward. It is also published
    // as an operation, which adds a kill without lowering the quota.
    totalkilling = saturatingAdd(totalkilling, 1);
    setText(TotalEnemyTxt, std::to_string(totalkilling) + "/" + std::to_string(TotalEnemy));
}

// Head shots arrive through the enemyKilled event, not through the death step that counts kills.
void CampaignModeManager::HeadShotAddition() { totalHeadShot = saturatingAdd(totalHeadShot, 1); }

// A second press before the level reloads would skip a level.
void CampaignModeManager::NextLevel() {
    if (SceneLoads::underway()) {
        Log::info("A scene load is already under way; the next level is not loaded");
        return;
    }
    const int next = saturatingAdd(SavedKeys::CurrentLevel.read(), 1);
    SavedKeys::CurrentLevel.write(next);
    Log::info("Next Level #: " + std::to_string(next) + "  is Load");
    SceneLoads::load(Scenes::activeIndex());
}

void CampaignModeManager::RestartLevel() { SceneLoads::load(Scenes::activeIndex()); }

void CampaignModeManager::GotoHome() { SceneLoads::load(SceneList::MainMenuIndex); }

void CampaignModeManager::settle(const Ref<Text>& kills, const Ref<Text>& headShots, const Ref<Text>& levelRewardText,
                                 const Ref<Text>& totalRewardText) {
    // Fills the labels of whichever panel is about to show, then pays. Winning and losing use the
    // same sum: the reward for kills and head shots plus kLevelBaseReward.
    setText(kills, std::to_string(totalkilling));
    setText(headShots, std::to_string(totalHeadShot));
    levelReward = levelRewardFor(totalkilling, totalHeadShot);
    TotalReward = saturatingAdd(levelReward, kLevelBaseReward);
    setText(levelRewardText, std::to_string(levelReward));
    setText(totalRewardText, std::to_string(TotalReward));
    // Each call adds to the wallet again, so this must run once per outcome.
    wallet::add(SavedKeys::NumberOfCoins, TotalReward);
}

void CampaignModeManager::hidePlayerAndHud() {
    show(player, false);
    for (const auto& panel : playerUIPanel) show(panel, false);
}

void CampaignModeManager::freezeBehindAdvert() {
    services::AdsService::current().showInterstitial(kInterstitialPlacement);
    // Stays at 0 until the start of a later campaign level sets it back to 1.
    Time::setTimeScale(0);
}

Sequence CampaignModeManager::ShowComplete() {
    {
        // The level's coins and its unlock are saved together, as the level is won: a kill or a
        // quit during the reward's wait must not leave the coins paid and the next level shut.
        engine::StoreBatch rewards;
        settle(totalEnemyKillsOnCompletion, totalHeadshotOnCompletion, levelRewardOnCompletion,
               totalRewardOnCompletion);
        // Replaying an older level unlocks nothing.
        if (currentLevelNumber == SavedKeys::LevelUnlock.read())
            SavedKeys::LevelUnlock.write(saturatingAdd(currentLevelNumber, 1));
    }
    co_await seconds(kCompleteRewardSeconds);
    hidePlayerAndHud();
    show(completePanel, true);
    co_await seconds(kCompletePanelSeconds);
    freezeBehindAdvert();
}

Sequence CampaignModeManager::ShowFail() {
    CrossSceneState::current().playerDied = false;
    settle(totalEnemyKillsOnFail, totalHeadshotOnFail, levelRewardOnFail, totalRewardOnFail);
    hidePlayerAndHud();
    show(FailPanel, true);
    co_await seconds(kFailPanelSeconds);
    freezeBehindAdvert();
}
