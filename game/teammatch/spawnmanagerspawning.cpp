// Spawning: both teams at the start, and a replacement for every bot that goes down.
#include "game/teammatch/spawnmanager.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/rand/rand.h"
#include "game/core/gameevents.h"
#include "game/core/gamemanager.h"
#include "game/core/savedkeys.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/selectedguns.h"
#include "game/teammatch/charactername.h"
#include "game/teammatch/spawnmanagerparts.h"
#include "game/teammatch/tdmai.h"
#include "game/teammatch/tdmplayershandlerscript.h"

using namespace engine;
using namespace matchparts;

namespace {

// Keeps one waiting profile to one spawning sequence: the claim lasts as long
// as the sequence that made it, however that sequence ends.
class ProfileClaim {
public:
    // The set holds bare pointers, so the profile must outlive the claim. SpawnPrefab sees to that
    // by declaring its shared pointer first, which makes it the last of the two to be destroyed.
    ProfileClaim(std::set<const PlayerInfo*>& claimed, const PlayerInfo* p) : claimed_(claimed), p_(p) {
        claimed_.insert(p_);
    }
    ~ProfileClaim() { claimed_.erase(p_); }
    // A copy would erase the entry when it dies, while the first claim still counts on it.
    ProfileClaim(const ProfileClaim&) = delete;
    ProfileClaim& operator=(const ProfileClaim&) = delete;

private:
    std::set<const PlayerInfo*>& claimed_;
    const PlayerInfo* p_;
};

}  // namespace

void SpawnManager::spawnBothTeams() {
    TDMPlayersHandlerScript* r = roster();
    if (!r) return;
    // An empty list gives an empty template, on which SpawnPrefab ends without making a bot.
    auto pick = [](const std::vector<Template>& from) {
        const Template* t = anyOf(from);
        return t ? *t : Template();
    };
    for (int i = 0; i < r->playerInTeamB; ++i) startSequence(SpawnPrefab(0.0f, pick(AIPrefabEnemy), true));
    // The player fills one place in team A, so a size of 5 starts 4 friendly bots.
    for (int i = 0; i < r->playerInTeamA - 1; ++i) startSequence(SpawnPrefab(0.0f, pick(AIPrefabFriend), false));
}

void SpawnManager::SpawnEnemyBots() {
    if (const Template* t = anyOf(AIPrefabEnemy)) startSequence(SpawnPrefab(timeBetweenSpawnsEnemy, *t, true));
}

void SpawnManager::SpawnFriendlyBot() {
    if (const Template* t = anyOf(AIPrefabFriend)) startSequence(SpawnPrefab(timeBetweenSpawnsFriend, *t, false));
}

// Finds a profile that is dead and not claimed by another sequence, or null. It also sets guarded,
// which tells SpawnPrefab whether the spawn point has to be clear of others first.
PlayerInfoPtr SpawnManager::waitingProfile(bool isEnemy, bool& guarded) const {
    guarded = true;
    const TDMPlayersHandlerScript* r = roster();
    if (!r) return nullptr;
    auto waiting = [this](const std::vector<PlayerInfoPtr>& team, int i) {
        // The team sizes are set apart from the lists, so an index within playerInTeamA or
        // playerInTeamB can still lie past the end of a shorter list.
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
    // This arrangement searches from the back: with a size of 5 it tries entries 4, 3, 2 and 1.
    for (int i = r->playerInTeamA - 1; i >= 1; --i)
        if (waiting(r->TeamAPlayers, i)) return r->TeamAPlayers[static_cast<size_t>(i)];
    return nullptr;
}

Sequence SpawnManager::SpawnPrefab(float time, Template prefab, bool isEnemy) {
    co_await seconds(time);
    // The match may have ended during the wait, so this is tested after it and not before.
    if (!prefab || matchOver_) co_return;
    bool guarded = true;
    const PlayerInfoPtr profile = waitingProfile(isEnemy, guarded);
    if (!profile) co_return;
    if (!guarded) {
        // Any friendly spawn point, taken at once.
        const Ref<Transform>* at = anyOf(spawnPositionsFriend);
        if (!at) co_return;
        // No co_await lies between finding the profile and handing it over, so this branch needs
        // no claim: handOver clears isDead before another sequence looks.
        if (SceneObject* bot = instantiate(prefab, *at ? (*at)->position() : Vec3{}, Quat{})) handOver(*bot, profile);
        co_return;
    }
    const std::vector<Ref<Transform>>* points = isEnemy ? &spawnPositionsEnemy : &spawnPositionsFriend;

    // Guarded placement: one of the side's first spawn points, once nobody stands near it.
    ProfileClaim claim(claimed_, profile.get());
    // Rand::range leaves out its upper bound, so a side with fewer points than kGuardedSpawnPoints
    // still gets a valid index: two points allow a draw of 0 or 1 at most.
    const int candidates = std::min(kGuardedSpawnPoints, static_cast<int>(points->size()));
    if (candidates == 0) {
        Log::error(std::string("SpawnManager: no ") + (isEnemy ? "enemy" : "friendly") + " spawn points");
        co_return;
    }
    for (;;) {
        // The point is drawn anew on each round, so an occupied or empty one costs a single wait
        // and does not hold up the bot for good.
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
        // Without this wait the loop would spin inside one frame, and whoever stands at the points
        // could never move away.
        co_await seconds(kSpawnRetrySeconds);
        if (matchOver_) co_return;
    }
}

// Clearing isDead takes the profile off the waiting list. In the guarded case this happens while
// the claim still stands, so there is no moment at which a second sequence could pick the same
// profile.
void SpawnManager::handOver(SceneObject& bot, const PlayerInfoPtr& profile) {
    profile->isDead = false;
    if (auto* name = bot.getComponentInChildren<CharacterName>(true)) name->Name = profile->playerName;
    if (auto* ai = bot.getComponentInChildren<TdmAI>(true)) {
        // A gun number outside botWeapons passes null, and takeProfile then leaves the template's
        // own weapon settings alone.
        const int gun = profile->botGunID;
        const BotWeapon* weapon =
            gun >= 0 && gun < static_cast<int>(botWeapons.size()) ? &botWeapons[static_cast<size_t>(gun)] : nullptr;
        ai->takeProfile(profile, weapon);
    }
}
