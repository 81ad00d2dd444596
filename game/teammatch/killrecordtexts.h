// Texts and numbers shared by the two kinds of death in a team match (a bot's
// and the player's): what their kill-feed records say and how long they stay.
#pragma once
#include "packages/killfeed/killrecords.h"

namespace killrecordtexts {

inline constexpr const char* kEnemyDown = "Enemy Down!";
inline constexpr float kFeedSeconds = 3.0f;
// The kill method of the player's own local-kill record.
inline constexpr const char* kPlayerKillMethod = "SMG";

// What every death's feed record says, how long it stays and with which weapon.
inline void markEnemyDown(KillFeed& feed, int gunId) {
    feed.Message = kEnemyDown;
    feed.TimeToShow = kFeedSeconds;
    feed.GunID = gunId;
}

}  // namespace killrecordtexts
