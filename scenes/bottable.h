// The team match's designer tables: the bot table (content/bots.json: team
// sizes, the player's own profile, the bots by identifier = index, and how
// bots fight with each weapon number, named as the weapon table names it) and
// the flag list (content/flags.json).
// A missing or damaged table is reported in one log line and reads as empty,
// so the menu and the match still build.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/picture.h"
#include "game/player/playerinfo.h"
#include "game/teammatch/botweapon.h"

struct BotTable {
    int playerInTeamA = 4;
    int playerInTeamB = 4;
    int playerID = 100;
    engine::Picture playerAvatar;
    int playerGunID = 1;
    struct Bot {
        std::string name;
        engine::Picture avatar;
        int botGunID = 0;
    };
    std::vector<Bot> bots;
    std::vector<BotWeapon> weapons;

    // Fresh profiles, one per row, with identifier = index.
    std::vector<PlayerInfoPtr> profiles() const;
    std::vector<std::string> weaponNames() const;
};

BotTable readBotTable();
std::vector<engine::Picture> readFlagList();
