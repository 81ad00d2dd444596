// Who one participant of a fight is: the player or one bot, with the tallies
// of the current match. Records are made once (by the scene or the roster)
// and shared: the team lists, the bots and hit resolution all hold the same
// `PlayerInfoPtr`, so a kill counted through one holder is seen by all. For
// that reason a record cannot be copied.
#pragma once
#include <memory>
#include <string>

#include "engine/ui/picture.h"
#include "packages/enemyai/attackerrecord.h"

class PlayerInfo : public enemyai::AttackerRecord {
public:
    PlayerInfo() = default;
    // Writes the log line name + " Check 2".
    PlayerInfo(int playerID, std::string playerName);
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    void FillInfo(int playerID, std::string playerName, int playerKills, int playerDeaths, engine::Picture playerAvatar,
                  bool isDead, engine::Picture C_Flag);

    // What enemy shots and bots carry to name their shooter.
    std::string attackerName() const override { return playerName; }
    int attackerId() const override { return playerID; }

    // Bots: the index in the roster's bot table, which the death bookkeeping
    // indexes with. The player's own record has a number no bot has.
    int playerID = 0;
    // The player's own identifier, below every index of a bot table; in a
    // team match the player's fire takes that of the roster's player profile.
    static constexpr int kOwnPlayerID = -1;
    std::string playerName;
    int playerKills = 0;
    int playerDeaths = 0;
    engine::Picture PlayerIcon;
    int playerHeadshots = 0;
    // No living bot of this profile is in the match; it waits to be spawned.
    bool isDead = true;
    // Taken by a team while the teams were drawn.
    bool isAssigned = true;
    float botsMaxHealth = 50.0f;
    float botsMaxDamage = 3.0f;
    // Weapon number the kill feed shows when this profile (the player) is killed.
    int botGunID = 0;
    engine::Picture countryFlag;
};

using PlayerInfoPtr = std::shared_ptr<PlayerInfo>;
