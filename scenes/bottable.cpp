/*
 * Turns the team match's content tables into plain structs and the bots into player profiles. One
 * pass fills the team sizes, the player's own entry, the bots and the weapon rows; then each bot's
 * gun number is checked against the weapon rows, and the team sizes against the number of bots. A
 * row's position in its list is its identifier, so reordering rows changes who and what the
 * numbers mean.
 */
#include "scenes/bottable.h"

#include <algorithm>

#include "engine/log/log.h"
#include "scenes/contenttable.h"
#include "scenes/weapontable.h"

namespace {

constexpr const char* kBotsTable = "bots";
constexpr const char* kFlagsTable = "flags";

}  // namespace

std::vector<PlayerInfoPtr> BotTable::profiles() const {
    std::vector<PlayerInfoPtr> out;
    for (size_t i = 0; i < bots.size(); ++i) {
        // A new object per row on each call, so setting a field of a returned profile leaves the
        // table as it was. The default player identifier of 100 stays distinct from these indices
        // for up to 100 bots.
        auto p = std::make_shared<PlayerInfo>();
        p->playerID = static_cast<int>(i);
        p->playerName = bots[i].name;
        p->PlayerIcon = bots[i].avatar;
        p->botGunID = bots[i].botGunID;
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<std::string> BotTable::weaponNames() const {
    std::vector<std::string> out;
    for (const BotWeapon& w : weapons) out.push_back(w.name);
    return out;
}

BotTable readBotTable() {
    BotTable t;
    const ContentTable doc = ContentTable::named(kBotsTable);
    if (!doc.present()) {
        engine::Log::error("The bot table (bots.json) is missing: the team match has no bots");
        return t;
    }
    // Team A counts the player, so it never drops below 1; team B may be empty.
    t.playerInTeamA = std::max(1, doc.integer("playerInTeamA", t.playerInTeamA));
    t.playerInTeamB = std::max(0, doc.integer("playerInTeamB", t.playerInTeamB));
    const ContentTable player = doc.at("player");
    t.playerID = player.integer("playerID", t.playerID);
    t.playerAvatar = engine::Picture(player.text("avatar", ""));
    t.playerGunID = player.integer("botGunID", t.playerGunID);
    for (const ContentTable& row : doc.list("bots")) {
        BotTable::Bot b;
        b.name = row.text("name", "");
        b.avatar = engine::Picture(row.text("avatar", ""));
        b.botGunID = row.integer("botGunID", 0);
        t.bots.push_back(std::move(b));
    }
    // Row n says how a bot fights with weapon number n; its name is the weapon table's.
    const std::vector<weapontable::Row> named = weapontable::read();
    for (const ContentTable& row : doc.list("botWeapons")) {
        BotWeapon w;
        // The size before the push is this row's number: the first row looks up weapon 0, the
        // second weapon 1.
        const weapontable::Row* weapon = weapontable::find(named, static_cast<int>(t.weapons.size()));
        w.name = weapon ? weapon->name : row.text("name", "");
        w.damage = row.number("damage", w.damage);
        w.fireRate = row.number("fireRate", w.fireRate);
        w.aimError = row.number("aimError", w.aimError);
        w.reactionTime = row.number("reactionTime", w.reactionTime);
        w.range = row.number("range", w.range);
        w.fightingDistance = row.number("fightingDistance", w.fightingDistance);
        w.projectile = row.flag("projectile", w.projectile);
        t.weapons.push_back(std::move(w));
    }
    // Each row made exactly one bot above, so rows[i] is the row bots[i] came from. Skipping a row
    // in that loop would pin the reports on the wrong rows.
    const auto rows = doc.list("bots");
    for (size_t i = 0; i < t.bots.size(); ++i)
        if (t.bots[i].botGunID < 0 || t.bots[i].botGunID >= static_cast<int>(t.weapons.size()))
            rows[i].report("botGunID " + std::to_string(t.bots[i].botGunID) +
                           " names no row of botWeapons; the bot fights with its own gun");
    // Team A is the player and the first half of the table, team B the second half;
    // the panel and the result table make one slot per member.
    const int n = static_cast<int>(t.bots.size());
    // With 7 bots, team A can hold the player and bots 0 to 2, so 4, and team B bots 3 to 6, also
    // 4. With no bots the limits are 1 and 0.
    const int mostA = n / 2 + 1;
    const int mostB = n - n / 2;
    if (t.playerInTeamA > mostA || t.playerInTeamB > mostB) {
        doc.report("teams of " + std::to_string(t.playerInTeamA) + " and " + std::to_string(t.playerInTeamB) +
                   " do not fit the " + std::to_string(n) + " bots; they are " +
                   std::to_string(std::min(t.playerInTeamA, mostA)) + " and " +
                   std::to_string(std::min(t.playerInTeamB, mostB)));
        t.playerInTeamA = std::min(t.playerInTeamA, mostA);
        t.playerInTeamB = std::min(t.playerInTeamB, mostB);
    }
    return t;
}

std::vector<engine::Picture> readFlagList() {
    std::vector<engine::Picture> out;
    for (const std::string& name : ContentTable::named(kFlagsTable).texts({})) out.emplace_back(name);
    return out;
}
