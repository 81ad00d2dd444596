/*
 * Reads JSON documents through views that point at one value inside them, and gives callers either
 * that value or their built-in one. ContentTables parses a file on the first request and keeps the
 * outcome by name, missing and broken files included. Each view shares ownership of its document,
 * so it stays valid after the table is replaced. The reads by key go through entry, then test the
 * kind, and log a line when it is wrong. The where text grows with each step down, so a message
 * can name the value's place.
 */
#include "scenes/contenttable.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/log/log.h"
#include "engine/loop/engine.h"
#include "engine/reflection/textvalue.h"
#include "scenes/contentfolder.h"

// NOLINTNEXTLINE(bugprone-exception-escape): the json value's moves only assert its invariant, which tidy reads as a throw
struct ContentNode {
    // Must not change once parsed: views hold raw addresses of values inside this tree.
    nlohmann::json value;
    // Entries read as tables that are no object, each reported once.
    mutable std::set<const void*> notTables;
};

namespace {

// Nodes travel as void* so that the header needs no JSON type. The cast holds because every
// non-null node_ is the address of a value inside a ContentNode.
const nlohmann::json& json(const void* node) { return *static_cast<const nlohmann::json*>(node); }

}  // namespace

// Needs a running engine, as current does; parse makes a table without one.
ContentTable ContentTable::named(const std::string& name) { return ContentTables::current().table(name); }

// Gives null when the table or the key is missing. A JSON null under the key still counts as
// there, so has is true for it and the typed reads report it as the wrong kind.
const void* ContentTable::entry(const std::string& key) const {
    if (!node_) return nullptr;
    if (!json(node_).is_object()) {
        // A number, a text, null or a list where a table of values goes: each
        // of its values is the built-in one, said once for the whole table.
        if (doc_->notTables.insert(node_).second)
            report("should be an object of values, not " + std::string(json(node_).type_name()) +
                   "; the built-in values are used");
        return nullptr;
    }
    auto it = json(node_).find(key);
    return it == json(node_).end() ? nullptr : &*it;
}

// The table itself is named by its file alone ("campaign.json"), its entries after a colon.
std::string ContentTable::whereOf(const std::string& key) const {
    return where_ + (where_.find(':') == std::string::npos ? ": " : ".") + key;
}

void ContentTable::report(const std::string& what) const { engine::Log::error(where_ + ": " + what); }

bool ContentTable::has(const std::string& key) const { return entry(key) != nullptr; }

// Does not check what the entry holds: a number gives a view that is present but has no rows, and
// reads by key on it report that it is no table.
ContentTable ContentTable::at(const std::string& key) const {
    const void* e = entry(key);
    // One that is not there still says where it would be, for the reader's message about it.
    if (!e) return ContentTable(nullptr, nullptr, where_.empty() ? std::string() : whereOf(key));
    return ContentTable(doc_, e, whereOf(key));
}

std::vector<ContentTable> ContentTable::rows() const {
    std::vector<ContentTable> out;
    for (size_t i = 0; i < size(); ++i) out.push_back(row(i));
    return out;
}

// Objects give 0 as well, where the JSON library's own size would count their keys.
std::size_t ContentTable::size() const { return node_ && json(node_).is_array() ? json(node_).size() : 0; }

ContentTable ContentTable::row(std::size_t i) const {
    const std::string at = where_ + "[" + std::to_string(i) + "]";
    // The check has to come first, because the library's [] on a const array does not test the
    // index.
    if (i >= size()) return ContentTable(nullptr, nullptr, at);
    return ContentTable(doc_, &json(node_)[i], at);
}

ContentTable::Kind ContentTable::kind() const {
    if (!node_) return Kind::Missing;
    const nlohmann::json& v = json(node_);
    if (v.is_null()) return Kind::Null;
    if (v.is_boolean()) return Kind::Flag;
    // Must come before is_number, which is true for whole numbers too: 3 gives Whole, 3.0 gives
    // Number.
    if (v.is_number_integer()) return Kind::Whole;
    if (v.is_number()) return Kind::Number;
    if (v.is_string()) return Kind::Text;
    if (v.is_array()) return Kind::List;
    return Kind::Table;
}

std::vector<std::string> ContentTable::keys() const {
    std::vector<std::string> out;
    if (!node_ || !json(node_).is_object()) return out;
    for (const auto& item : json(node_).items()) out.push_back(item.key());
    return out;
}

std::optional<float> ContentTable::asNumber() const {
    if (!node_ || !json(node_).is_number()) return std::nullopt;
    const double d = json(node_).get<double>();
    // Casting a double beyond the float range is undefined behaviour, so 1e39 is refused before
    // the cast.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

// Takes only what the parser holds as a whole number, so 3.0 is refused along with 2.5.
std::optional<int> ContentTable::asInteger() const {
    if (!node_) return std::nullopt;
    const nlohmann::json& v = json(node_);
    // A number past the signed 64-bit range is held unsigned; read as signed it would wrap.
    if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<unsigned long long>() > 0x7fffffffffffffffULL))
        return std::nullopt;
    const long long n = v.get<long long>();
    // 3000000000 fits the 64-bit read but not a 32-bit int, so it is refused rather than cut down.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

std::optional<std::string> ContentTable::asText() const {
    if (!node_ || !json(node_).is_string()) return std::nullopt;
    return json(node_).get<std::string>();
}

// All or nothing: one entry that is no number voids the whole list. An empty list is valid and
// gives an empty vector.
std::optional<std::vector<float>> ContentTable::asNumbers() const {
    if (kind() != Kind::List) return std::nullopt;
    std::vector<float> out;
    for (size_t i = 0; i < size(); ++i) {
        const std::optional<float> n = ContentTable(doc_, &json(node_)[i], "").asNumber();
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

std::optional<engine::Vec3> ContentTable::asVec3() const {
    // size is 0 for anything but a list, so this turns away other kinds as well as wrong lengths.
    if (size() != 3) return std::nullopt;
    const std::optional<std::vector<float>> xyz = asNumbers();
    if (!xyz) return std::nullopt;
    return engine::Vec3{(*xyz)[0], (*xyz)[1], (*xyz)[2]};
}

std::optional<std::string> ContentTable::asFieldText() const {
    if (!node_) return std::nullopt;
    const nlohmann::json& v = json(node_);
    if (v.is_boolean()) return std::string(v.get<bool>() ? "true" : "false");
    // Unsigned goes first, because is_number_integer is true for it too, and a signed read would
    // turn 18446744073709551615 into -1.
    if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return engine::formatFloat(v.get<float>());
    if (v.is_string()) return v.get<std::string>();
    // Null, lists and objects have no field text.
    return std::nullopt;
}

namespace {

// Shared ending of the typed reads by key when the entry does not fit: logs one line and hands the
// built-in value back. The caller passes `shown` because each type is put into text its own way.
template <class T>
T misfit(const ContentTable& table, const std::string& key, const char* kind, const T& builtIn,
         const std::string& shown) {
    engine::Log::error(table.whereOf(key) + " should be " + kind + "; the built-in " + shown + " is used");
    return builtIn;
}

}  // namespace

float ContentTable::number(const std::string& key, float builtIn) const {
    const void* e = entry(key);
    if (!e) return builtIn;
    // The temporary view needs no where text, as asNumber logs nothing; misfit builds the place
    // from this table and the key.
    if (const std::optional<float> n = ContentTable(doc_, e, "").asNumber()) return *n;
    return misfit(*this, key, "a number", builtIn, engine::formatFloat(builtIn));
}

int ContentTable::integer(const std::string& key, int builtIn) const {
    const void* e = entry(key);
    if (!e) return builtIn;
    // A fraction is reported and not rounded: 2.5 gives the built-in value.
    if (const std::optional<int> n = ContentTable(doc_, e, "").asInteger()) return *n;
    return misfit(*this, key, "a whole number", builtIn, std::to_string(builtIn));
}

std::vector<float> ContentTable::numbers(const std::string& key, const std::vector<float>& builtIn) const {
    const void* e = entry(key);
    if (!e) return builtIn;
    if (std::optional<std::vector<float>> n = ContentTable(doc_, e, "").asNumbers()) return std::move(*n);
    std::string shown;
    // The comma goes in only once something is shown, so an empty built-in list reads as [].
    for (float f : builtIn) shown += (shown.empty() ? "" : ",") + engine::formatFloat(f);
    return misfit(*this, key, "a list of numbers", builtIn, "[" + shown + "]");
}

engine::Vec3 ContentTable::vec3(const std::string& key, engine::Vec3 builtIn) const {
    const void* e = entry(key);
    if (!e) return builtIn;
    if (const std::optional<engine::Vec3> v = ContentTable(doc_, e, "").asVec3()) return *v;
    return misfit(*this, key, "three numbers", builtIn, "[" + engine::formatVec3(builtIn) + "]");
}

bool ContentTable::flag(const std::string& key, bool builtIn) const {
    const void* e = entry(key);
    if (!e) return builtIn;
    // Nothing is converted: 0, 1 or the text "true" ends in the report below.
    if (json(e).is_boolean()) return json(e).get<bool>();
    return misfit(*this, key, "true or false", builtIn, builtIn ? std::string("true") : std::string("false"));
}

std::string ContentTable::text(const std::string& key, const std::string& builtIn) const {
    const void* e = entry(key);
    if (!e) return builtIn;
    if (json(e).is_string()) return json(e).get<std::string>();
    return misfit(*this, key, "a text", builtIn, "\"" + builtIn + "\"");
}

namespace {

// On failure `out` may already hold the texts before the bad entry, so callers must not use it
// then. An empty list passes.
bool allTexts(const nlohmann::json& list, std::vector<std::string>& out) {
    if (!list.is_array()) return false;
    for (const auto& item : list) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

}  // namespace

std::vector<std::string> ContentTable::texts(const std::string& key, const std::vector<std::string>& builtIn) const {
    const void* e = entry(key);
    if (!e) return builtIn;
    std::vector<std::string> out;
    if (allTexts(json(e), out)) return out;
    engine::Log::error(whereOf(key) + " should be a list of texts; the built-in list is used");
    return builtIn;
}

// Reads the view itself and not a key, so a file whose root is a list works; entry would refuse it
// as no object.
std::vector<std::string> ContentTable::texts(const std::vector<std::string>& builtIn) const {
    if (!node_) return builtIn;
    std::vector<std::string> out;
    if (allTexts(json(node_), out)) return out;
    report("should be a list of texts; the built-in list is used");
    return builtIn;
}

ContentTable ContentTable::parse(const std::string& text, const std::string& file) {
    auto doc = std::make_shared<ContentNode>();
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // next.
    doc->value = nlohmann::json::parse(text, nullptr, false);
    if (doc->value.is_discarded()) return ContentTable(nullptr, nullptr, file);
    // The address stays good after the move below, since moving the shared_ptr does not move the
    // node it owns.
    const void* root = &doc->value;
    return ContentTable(std::move(doc), root, file);
}

ContentTables& ContentTables::current() { return engine::Engine::require("content tables").system<ContentTables>(); }

// Replaces whatever is kept under the name; views handed out earlier go on reading the old
// document. A problem is returned and not logged, which leaves the logging to the caller.
std::string ContentTables::provide(const std::string& name, const std::string& text, const std::string& file) {
    const std::string shown = file.empty() ? name + ".json" : file;
    auto doc = std::make_shared<ContentNode>();
    doc->value = nlohmann::json::parse(text, nullptr, false);
    if (doc->value.is_discarded()) {
        // Kept even without a document, so that table finds an entry and does not turn to the
        // file.
        tables_[name] = {nullptr, shown};
        return shown + " is not valid JSON; the built-in values are used";
    }
    tables_[name] = {std::move(doc), shown};
    return "";
}

ContentTable ContentTables::table(const std::string& name) {
    auto it = tables_.find(name);
    if (it == tables_.end()) {
        const std::string path = contentfolder::file(name + ".json");
        std::error_code ec;
        std::string text, problem;
        // A file that is not there gets no log line, and the empty entry saves looking for it on
        // the next request.
        if (!std::filesystem::exists(path, ec)) {
            tables_[name] = {nullptr, path};
        } else if (!contentfolder::readFile(path, text, problem)) {
            tables_[name] = {nullptr, path};
            engine::Log::error(path + " " + problem + "; the built-in values are used");
        } else {
            const std::string wrong = provide(name, text, path);
            if (!wrong.empty()) engine::Log::error(wrong);
        }
        it = tables_.find(name);
    }
    // The file name goes along even without a document, so later messages can still say which
    // table they mean.
    if (!it->second.doc) return ContentTable(nullptr, nullptr, it->second.file);
    return ContentTable(it->second.doc, &it->second.doc->value, it->second.file);
}
