/*
 * Turns the shop's JSON file into checked rows, gathering complaints in a list instead of failing.
 * read() builds the path and asks the content cache for the result under it; readFile() does the
 * work that fills that result. Rows and complaints travel together in one value, so the caller
 * receives both. A file that can't be read or has no list yields no rows, while a bad row costs
 * just itself.
 */
#include "scenes/shopcatalogue.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "scenes/contentcache.h"
#include "scenes/contentfolder.h"
#include "scenes/contenttable.h"

namespace shopcatalogue {

namespace {

using Kind = ContentTable::Kind;

// A price is a whole number of 0 or more.
bool price(const ContentTable& row, const char* key, int& out) {
    // No integer, or one below 0, returns false and leaves `out` untouched; 0 passes.
    const std::optional<int> v = row.at(key).asInteger();
    if (!v || *v < 0) return false;
    out = *v;
    return true;
}

std::vector<Row> readFile(const std::string& file, std::vector<std::string>& problems) {
    std::vector<Row> rows;
    std::string text, unreadable;
    if (!contentfolder::readFile(file, text, unreadable)) {
        problems.push_back(file + " " + unreadable + "; the guns shop has no weapons");
        return rows;
    }
    const ContentTable table = ContentTable::parse(text, file);
    // A root that is not a table is replaced by an empty ContentTable, so the one check below
    // covers both a wrong root and a wrong "weapons" value.
    const ContentTable list = table.kind() == Kind::Table ? table.at("weapons") : ContentTable();
    if (list.kind() != Kind::List) {
        problems.push_back(file + " should be an object with a \"weapons\" list; the guns shop has no weapons");
        return rows;
    }
    // Shop gun n is weapon n + 1 of the rig, which has far fewer; a page of a
    // million rows would never finish building.
    constexpr size_t kMostRows = 100;
    if (list.size() > kMostRows)
        problems.push_back(file + " lists " + std::to_string(list.size()) + " weapons; the first " +
                           std::to_string(kMostRows) + " are read");
    // With 130 rows listed, n runs from 0 to 99; an empty list gives no rows and no problem.
    for (size_t n = 0; n < std::min(list.size(), kMostRows); ++n) {
        const ContentTable row = list.row(n);
        Row r;
        const std::optional<std::string> name = row.kind() == Kind::Table ? row.at("name").asText() : std::nullopt;
        // The name test comes first: a row that is not a table has no name, so price() is not
        // reached for it.
        if (!name || name->empty() || !price(row, "price", r.price) || !price(row, "Daimond", r.diamondPrice)) {
            problems.push_back(row.where() +
                               ": needs a name and whole, non-negative \"price\" and \"Daimond\"; it is left out");
            continue;
        }
        r.name = *name;
        rows.push_back(std::move(r));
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
