#include "scenes/weapontable.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/reflection/textvalue.h"
#include "scenes/contentcache.h"
#include "scenes/contentfolder.h"

namespace weapontable {

namespace {

constexpr const char* kFileName = "weapons.json";

std::string asText(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // Past the signed range a number is held unsigned: its own digits, for the field to refuse.
    if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return engine::formatFloat(v.get<float>());
    if (v.is_string()) return v.get<std::string>();
    return {};
}

// The table's own column names, and the published fields they fill.
struct Column {
    const char* key;
    std::vector<const char*> fields;
};
const std::vector<Column> kColumns = {
    {"clipSize", {"currentammo", "clipSize"}},        {"reserve", {"ammo"}},        {"damage", {"damage"}},
    {"spreadNormal", {"spreadNormal", "inaccuracy"}}, {"spreadAim", {"spreadAim"}}, {"recoil", {"recoil"}},
};

bool readRow(const nlohmann::json& r, Row& row, std::string& problem) {
    if (!r.is_object() || !r.contains("weapon") || !r["weapon"].is_number_integer()) {
        problem = "a row has no whole weapon number";
        return false;
    }
    row.weapon = r["weapon"].get<int>();
    if (r.contains("name") && r["name"].is_string()) row.name = r["name"].get<std::string>();
    if (r.contains("component") && r["component"].is_string()) row.component = r["component"].get<std::string>();
    if (r.contains("shop") && r["shop"].is_number_integer()) row.shop = r["shop"].get<int>();
    for (const Column& c : kColumns) {
        if (!r.contains(c.key)) continue;
        if (!r[c.key].is_number()) {
            problem = "weapon " + std::to_string(row.weapon) + ": \"" + c.key + "\" is not a number";
            return false;
        }
        for (const char* f : c.fields) row.fields.emplace_back(f, asText(r[c.key]));
    }
    if (r.contains("fields") && r["fields"].is_object())
        for (const auto& [name, value] : r["fields"].items()) row.fields.emplace_back(name, asText(value));
    if (r.contains("clips") && r["clips"].is_object()) {
        for (const auto& [name, value] : r["clips"].items()) {
            if (!value.is_number() || value.get<float>() < 0) {
                problem = "weapon " + std::to_string(row.weapon) + ": clip \"" + name + "\" has no length";
                return false;
            }
            row.clips.emplace_back(name, value.get<float>());
        }
    }
    return true;
}

std::vector<Row> readFrom(const std::string& path) {
    std::vector<Row> rows;
    std::string text, unreadable;
    if (!contentfolder::readFile(path, text, unreadable)) {
        engine::Log::error(path + " " + unreadable + "; the weapons keep their own values");
        return rows;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("weapons") || !doc["weapons"].is_array()) {
        engine::Log::error(path + " holds no \"weapons\" list; the weapons keep their own values");
        return rows;
    }
    for (const auto& r : doc["weapons"]) {
        Row row;
        std::string problem;
        if (readRow(r, row, problem)) rows.push_back(std::move(row));
        else engine::Log::error(path + ": " + problem + "; that row is left out");
    }
    return rows;
}

}  // namespace

std::vector<Row> read() {
    const std::string path = contentfolder::file(kFileName);
    return contentcache::once<std::vector<Row>>(path, [&] { return readFrom(path); });
}

const Row* find(const std::vector<Row>& rows, int number) {
    for (const Row& r : rows)
        if (r.weapon == number) return &r;
    return nullptr;
}

}  // namespace weapontable
