/*
 * Turns the weapons table into a list of rows, one for each entry that reads cleanly. The read
 * goes top down: the list is fetched, readRow fills a fresh Row from each entry, and an entry it
 * refuses is logged with its reason and dropped while the others go on. Values are kept as text
 * under published field names, so columns and free-form fields end up in one list.
 */
#include "scenes/weapontable.h"

#include <optional>
#include <string>

#include "scenes/contenttable.h"

namespace weapontable {

namespace {

using Kind = ContentTable::Kind;

constexpr const char* kTable = "weapons";

// The table's own column names, and the published fields they fill.
struct Column {
    const char* key;
    std::vector<const char*> fields;
};
// One column can fill several fields: a single clipSize goes to both currentammo and clipSize.
const std::vector<Column> kColumns = {
    {"clipSize", {"currentammo", "clipSize"}},        {"reserve", {"ammo"}},        {"damage", {"damage"}},
    {"spreadNormal", {"spreadNormal", "inaccuracy"}}, {"spreadAim", {"spreadAim"}}, {"recoil", {"recoil"}},
};

// On false, problem holds the reason and row may be half filled, so the caller must discard it.
bool readRow(const ContentTable& r, Row& row, std::string& problem) {
    const std::optional<int> number = r.kind() == Kind::Table ? r.at("weapon").asInteger() : std::nullopt;
    if (!number) {
        problem = "has no whole weapon number";
        return false;
    }
    row.weapon = *number;
    row.name = r.text("name", "");
    row.component = r.text("component", "");
    // A weapon the shop does not sell says so with null.
    if (r.at("shop").kind() != Kind::Null) row.shop = r.integer("shop", row.shop);
    for (const Column& c : kColumns) {
        if (!r.has(c.key)) continue;
        const ContentTable value = r.at(c.key);
        // Columns take numbers only; a text or true/false is accepted solely under "fields".
        const bool isNumber = value.kind() == Kind::Whole || value.kind() == Kind::Number;
        const std::optional<std::string> text = isNumber ? value.asFieldText() : std::nullopt;
        if (!text) {
            problem = std::string("\"") + c.key + "\" is not a number";
            return false;
        }
        for (const char* f : c.fields) row.fields.emplace_back(f, *text);
    }
    const ContentTable fields = r.at("fields");
    // These follow the column entries, so a name used in both places appears twice. A bad value
    // here costs only itself, not the row.
    for (const std::string& name : fields.keys()) {
        const ContentTable value = fields.at(name);
        if (const std::optional<std::string> text = value.asFieldText()) row.fields.emplace_back(name, *text);
        else value.report("should be a number, true or false, or a text; the weapon keeps its own value");
    }
    const ContentTable clips = r.at("clips");
    for (const std::string& name : clips.keys()) {
        const std::optional<float> length = clips.at(name).asNumber();
        // Zero is a valid length; a negative or non-numeric one refuses the whole row.
        if (!length || *length < 0) {
            problem = "clip \"" + name + "\" has no length";
            return false;
        }
        row.clips.emplace_back(name, *length);
    }
    return true;
}

}  // namespace

std::vector<Row> read() {
    std::vector<Row> rows;
    const ContentTable table = ContentTable::named(kTable);
    const ContentTable list = table.at("weapons");
    if (list.kind() != Kind::List) {
        table.report("holds no \"weapons\" list; the weapons keep their own values");
        return rows;
    }
    for (const ContentTable& r : list.rows()) {
        Row row;
        std::string problem;
        if (readRow(r, row, problem)) rows.push_back(std::move(row));
        else r.report(problem + "; that row is left out");
    }
    return rows;
}

// The first match wins if a number is repeated. The pointer aims into rows, so it lasts only while
// that vector is unchanged.
const Row* find(const std::vector<Row>& rows, int number) {
    for (const Row& r : rows)
        if (r.weapon == number) return &r;
    return nullptr;
}

}  // namespace weapontable
