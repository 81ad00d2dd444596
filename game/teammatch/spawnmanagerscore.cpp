// The team scores and their texts.
#include "game/teammatch/spawnmanager.h"

#include <string>

#include "engine/math/saturating.h"
#include "game/teammatch/spawnmanagerparts.h"
#include "game/teammatch/tdmai.h"
#include "game/teammatch/tdmplayershandlerscript.h"

using namespace engine;
using namespace matchparts;

// The count and the score stop at the type's limit instead of wrapping round. payRewards later
// turns PlayerScore into coins, so each kill counted here also raises the payout.
void SpawnManager::AddPlayerKills() {
    PlayerTeamKillsCounter = engine::saturatingAdd(PlayerTeamKillsCounter, 1);
    PlayerScore = engine::saturatingAdd(PlayerScore, kPointsPerKill);
    UpdateGameTextScore();
}

void SpawnManager::AddEnemyKills() {
    EnemyKillsCounter = engine::saturatingAdd(EnemyKillsCounter, 1);
    EnemiesScore = engine::saturatingAdd(EnemiesScore, kPointsPerKill);
    UpdateGameTextScore();
}

void SpawnManager::UpdateGameTextScore() {
    setText(EnemiesKillsText, std::to_string(EnemyKillsCounter));
    setText(EnemiesScoreText, std::to_string(EnemiesScore));
    setText(PlayerKillsText, std::to_string(PlayerTeamKillsCounter));
    setText(PlayerScoreText, std::to_string(PlayerScore));
}

// Null when there is no roster, when team A is empty or when its entry 0 is empty, so callers
// check before use. The pointer is borrowed; the roster's list keeps the ownership.
PlayerInfo* SpawnManager::ownProfile() const {
    TDMPlayersHandlerScript* r = roster();
    return r && !r->TeamAPlayers.empty() ? r->TeamAPlayers[0].get() : nullptr;
}

void SpawnManager::playerDeath() {
    if (PlayerInfo* me = ownProfile()) me->playerDeaths = engine::saturatingAdd(me->playerDeaths, 1);
}
