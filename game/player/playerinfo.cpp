/*
 * Sets the fields of a participant record in place, so holders of the shared pointer see the new
 * values; headshots, assignment and the bot limits stay as they were.
 */
#include "game/player/playerinfo.h"

#include <utility>

#include "engine/log/log.h"

PlayerInfo::PlayerInfo(int id, std::string name) : playerID(id), playerName(std::move(name)) {
    engine::Log::info(playerName + " Check 2");
}

void PlayerInfo::FillInfo(int id, std::string name, int kills, int deaths, engine::Picture avatar, bool dead,
                          engine::Picture flag) {
    playerID = id;
    playerName = std::move(name);
    playerKills = kills;
    playerDeaths = deaths;
    PlayerIcon = std::move(avatar);
    isDead = dead;
    countryFlag = std::move(flag);
}
