// The rewards of a match: coins, diamonds and the saved statistics.
#include "game/teammatch/spawnmanager.h"

#include <algorithm>
#include <limits>

#include "engine/math/saturating.h"
#include "engine/rand/rand.h"
#include "game/core/savedkeys.h"
#include "game/core/wallet.h"
#include "game/teammatch/spawnmanagerparts.h"

using namespace engine;
using namespace matchparts;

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
