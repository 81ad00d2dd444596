// The records the kill feed takes: a weapon kill for the feed (who killed
// whom, with which weapon, how long it stays on screen) and a local kill for
// the player's own list of kills and deaths.
#pragma once
#include <string>

#include "engine/ui/colour.h"

// The feed's team numbers; the match leaves a record's team at None.
enum class KillFeedTeam { None = 0, Team1 = 1, Team2 = 2, All = 3 };

enum class KillFeedMessageType { WeaponKillEvent = 0, TeamHighlightMessage = 1, Message = 2 };

struct KillFeed {
    std::string Killer;
    std::string Killed;
    std::string Message;
    bool HeadShot = false;
    int GunID = 0;
    KillFeedTeam KillerTeam = KillFeedTeam::None;
    engine::Colour KillerColor{0, 0, 0, 0};
    engine::Colour KilledColor{0, 0, 0, 0};
    float TimeToShow = 0.0f;
    KillFeedMessageType messageType = KillFeedMessageType::WeaponKillEvent;
};

struct KillInfo {
    std::string Killer;
    std::string Killed;
    std::string KillMethod;
    bool byHeadShot = false;
};

namespace killfeed {

// How a local kill reads on screen: "Killer killed Killed (method)".
inline std::string localKillLine(const KillInfo& info) {
    const std::string method = info.KillMethod.empty() ? "" : " (" + info.KillMethod + ")";
    if (info.Killer.empty()) return info.Killed + " was killed" + method;
    return info.Killer + " killed " + info.Killed + method;
}

// The line a head-shot kill adds above its own.
inline constexpr const char* kHeadShotLine = "HEADSHOT";

}  // namespace killfeed
