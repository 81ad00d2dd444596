#include "scenes/bottable.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "scenes/contentfolder.h"

namespace {

constexpr const char* kBotsFile = "bots.json";
constexpr const char* kFlagsFile = "flags.json";

bool readJson(const std::string& dir, const char* name, nlohmann::json& out) {
    const std::string file = (std::filesystem::path(dir) / name).string();
    std::string text, problem;
    if (!contentfolder::readFile(file, text, problem)) {
        engine::Log::error(file + " " + problem + "; the team match goes without it");
        return false;
    }
    out = nlohmann::json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        engine::Log::error(file + " is not valid JSON; it is left out");
        return false;
    }
    return true;
}

template <class T>
T value(const nlohmann::json& j, const char* key, T fallback) {
    if (!j.is_object() || !j.contains(key)) return fallback;
    const nlohmann::json& v = j[key];
    if constexpr (std::is_same_v<T, bool>) return v.is_boolean() ? v.get<bool>() : fallback;
    else if constexpr (std::is_same_v<T, std::string>) return v.is_string() ? v.get<std::string>() : fallback;
    else if constexpr (std::is_integral_v<T>) return v.is_number_integer() ? v.get<T>() : fallback;
    else return v.is_number() ? v.get<T>() : fallback;
}

}  // namespace

std::vector<PlayerInfoPtr> BotTable::profiles() const {
    std::vector<PlayerInfoPtr> out;
    for (size_t i = 0; i < bots.size(); ++i) {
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

BotTable readBotTable(const std::string& dir) {
    BotTable t;
    nlohmann::json doc;
    if (!readJson(dir, kBotsFile, doc)) return t;
    if (!doc.is_object()) {
        engine::Log::error(std::string(kBotsFile) + " should hold an object; the team match has no bots");
        return t;
    }
    t.playerInTeamA = std::max(1, value(doc, "playerInTeamA", t.playerInTeamA));
    t.playerInTeamB = std::max(0, value(doc, "playerInTeamB", t.playerInTeamB));
    const nlohmann::json player = doc.value("player", nlohmann::json::object());
    t.playerID = value(player, "playerID", t.playerID);
    t.playerAvatar = engine::Picture(value(player, "avatar", std::string()));
    t.playerGunID = value(player, "botGunID", t.playerGunID);
    if (doc.contains("bots") && doc["bots"].is_array())
        for (const auto& row : doc["bots"]) {
            BotTable::Bot b;
            b.name = value(row, "name", std::string());
            b.avatar = engine::Picture(value(row, "avatar", std::string()));
            b.botGunID = value(row, "botGunID", 0);
            t.bots.push_back(std::move(b));
        }
    if (doc.contains("botWeapons") && doc["botWeapons"].is_array())
        for (const auto& row : doc["botWeapons"]) {
            BotWeapon w;
            w.name = value(row, "name", std::string());
            w.damage = value(row, "damage", w.damage);
            w.fireRate = value(row, "fireRate", w.fireRate);
            w.aimError = value(row, "aimError", w.aimError);
            w.reactionTime = value(row, "reactionTime", w.reactionTime);
            w.range = value(row, "range", w.range);
            w.fightingDistance = value(row, "fightingDistance", w.fightingDistance);
            w.projectile = value(row, "projectile", w.projectile);
            t.weapons.push_back(std::move(w));
        }
    for (const BotTable::Bot& b : t.bots)
        if (b.botGunID < 0 || b.botGunID >= static_cast<int>(t.weapons.size()))
            engine::Log::error(std::string(kBotsFile) + ": bot \"" + b.name + "\" names weapon " +
                               std::to_string(b.botGunID) + ", which the table has no row for; it fights with the bot's own gun");
    return t;
}

std::vector<engine::Picture> readFlagList(const std::string& dir) {
    std::vector<engine::Picture> out;
    nlohmann::json doc;
    if (!readJson(dir, kFlagsFile, doc)) return out;
    if (!doc.is_array()) {
        engine::Log::error(std::string(kFlagsFile) + " should hold a list of flag pictures; no flags are shown");
        return out;
    }
    for (const auto& f : doc)
        if (f.is_string()) out.emplace_back(f.get<std::string>());
    return out;
}
