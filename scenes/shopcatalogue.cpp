#include "scenes/shopcatalogue.h"

#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "scenes/contentcache.h"
#include "scenes/contentfolder.h"

namespace shopcatalogue {

namespace {

bool price(const nlohmann::json& row, const char* key, int& out) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_number_integer()) return false;
    const long long v = it->get<long long>();
    if (v < 0 || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

std::vector<Row> readFile(const std::string& file, std::vector<std::string>& problems) {
    std::vector<Row> rows;
    std::string text, unreadable;
    if (!contentfolder::readFile(file, text, unreadable)) {
        problems.push_back(file + " " + unreadable + "; the guns shop has no weapons");
        return rows;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("weapons") || !doc["weapons"].is_array()) {
        problems.push_back(file + " should be an object with a \"weapons\" list; the guns shop has no weapons");
        return rows;
    }
    // Shop gun n is weapon n + 1 of the rig, which has far fewer; a page of a
    // million rows would never finish building.
    constexpr size_t kMostRows = 100;
    if (doc["weapons"].size() > kMostRows)
        problems.push_back(file + " lists " + std::to_string(doc["weapons"].size()) + " weapons; the first " +
                           std::to_string(kMostRows) + " are read");
    int n = 0;
    for (const auto& row : doc["weapons"]) {
        if (static_cast<size_t>(n) == kMostRows) break;
        Row r;
        const bool named = row.is_object() && row.contains("name") && row["name"].is_string() &&
                           !row["name"].get<std::string>().empty();
        if (!named || !price(row, "price", r.price) || !price(row, "Daimond", r.Daimond)) {
            problems.push_back(file + ": weapon " + std::to_string(n) +
                               " needs a name and whole, non-negative \"price\" and \"Daimond\"; it is left out");
            ++n;
            continue;
        }
        r.name = row["name"].get<std::string>();
        rows.push_back(std::move(r));
        ++n;
    }
    return rows;
}

}  // namespace

std::vector<Row> read(const std::string& dir, std::vector<std::string>& problems) {
    using Read = contentcache::WithProblems<std::vector<Row>>;
    const std::string file = (std::filesystem::path(dir) / "shop.json").string();
    Read got = contentcache::once<Read>(file, [&] {
        Read r;
        r.value = readFile(file, r.problems);
        return r;
    });
    problems.insert(problems.end(), got.problems.begin(), got.problems.end());
    return std::move(got.value);
}

}  // namespace shopcatalogue
