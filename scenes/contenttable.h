// The designer tables of content/ (one JSON file each) as every reader of them
// reads them. A reader asks for a table by name (`<content>/<name>.json`, read
// once per game through contentfolder::readFile) and reads its values with
// the built-in value in hand. A file that is there but cannot be read or is no
// JSON is reported once and reads as missing. A table or a value that is not
// there gives the built-in value; one that is there but of the wrong kind is
// reported in one log line naming the file and the value, and gives the
// built-in value too. A reader that leaves a whole row out for a bad value
// checks the row with the quiet `as...` reads and says so once itself, with
// the row's `where()`. The JSON library stays behind this header.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/enginesystem.h"
#include "engine/math/vec3.h"

namespace engine {
class Engine;
}

struct ContentNode;

class ContentTable {
public:
    // What an entry holds. A whole number is a number too.
    enum class Kind { Missing, Null, Flag, Whole, Number, Text, List, Table };

    ContentTable() = default;

    // The table `<content>/<name>.json` of the running game; empty when there is none.
    static ContentTable named(const std::string& name);
    // A table of a file its reader read itself (from a folder it was handed), kept by
    // nothing else; `file` names it in messages. Not present when `text` is no JSON.
    static ContentTable parse(const std::string& text, const std::string& file);

    // False for a table or an entry that is not there.
    bool present() const { return node_ != nullptr; }
    bool has(const std::string& key) const;
    // An entry that holds an object or a list; not present when it is not there.
    ContentTable at(const std::string& key) const;
    // The entries of a list (empty when this is no list).
    std::vector<ContentTable> rows() const;
    std::vector<ContentTable> list(const std::string& key) const { return at(key).rows(); }

    float number(const std::string& key, float builtIn) const;
    int integer(const std::string& key, int builtIn) const;
    bool flag(const std::string& key, bool builtIn) const;
    std::string text(const std::string& key, const std::string& builtIn) const;
    // The entries of a list of texts; `builtIn` when the list is not there or holds anything else.
    std::vector<std::string> texts(const std::string& key, const std::vector<std::string>& builtIn) const;
    // This entry as a list of texts (a table may be one list).
    std::vector<std::string> texts(const std::vector<std::string>& builtIn) const;
    // An entry that is a list of numbers; `builtIn` when it is not there or holds anything else.
    std::vector<float> numbers(const std::string& key, const std::vector<float>& builtIn) const;
    // An entry of three numbers, [x, y, z].
    engine::Vec3 vec3(const std::string& key, engine::Vec3 builtIn) const;

    // Quiet reads of this entry, for a reader that judges the whole row: what it
    // holds, and its value when it holds that kind (in range), nothing said.
    Kind kind() const;
    // The keys of an object, in the order of their names (empty when this is no object).
    std::vector<std::string> keys() const;
    // The entries of a list; `row(i)` of one that is not there is missing.
    std::size_t size() const;
    ContentTable row(std::size_t i) const;
    std::optional<float> asNumber() const;
    std::optional<int> asInteger() const;
    std::optional<std::string> asText() const;
    std::optional<std::vector<float>> asNumbers() const;
    std::optional<engine::Vec3> asVec3() const;
    // A number, true/false or a text as the text a published field takes ("2.5",
    // "true", "Rifle"); a whole number past the signed 64-bit range keeps its
    // digits, for the field to refuse rather than take it wrapped round.
    std::optional<std::string> asFieldText() const;

    // Where this entry sits, for messages: "campaign.json: waves[1]"; an entry that
    // is not there is named where it would be.
    const std::string& where() const { return where_; }

    // Where an entry of this one sits, for messages: "campaign.json: waves[1].count".
    std::string whereOf(const std::string& key) const;
    // Logs one error line about this entry: "<where>: <what>".
    void report(const std::string& what) const;

private:
    ContentTable(std::shared_ptr<const ContentNode> doc, const void* node, std::string where)
        : doc_(std::move(doc)), node_(node), where_(std::move(where)) {}
    const void* entry(const std::string& key) const;
    friend class ContentTables;

    // The whole document stays alive while any of its entries is read.
    std::shared_ptr<const ContentNode> doc_;
    const void* node_ = nullptr;  // the JSON value of this entry, inside `doc_`
    std::string where_;
};

// The tables of one game, one set per engine.
class ContentTables : public engine::EngineSystem {
public:
    explicit ContentTables(engine::Engine&) {}
    // The tables of the running engine; throws std::logic_error when none runs.
    static ContentTables& current();

    // Takes the text of the table `name` in place of its file; `file` names it
    // in messages (default "<name>.json"). Returns what is wrong with it (""
    // when nothing is); a text that is not JSON reads as missing.
    std::string provide(const std::string& name, const std::string& text, const std::string& file = "");
    ContentTable table(const std::string& name);

private:
    struct Table {
        std::shared_ptr<const ContentNode> doc;
        std::string file;
    };
    std::map<std::string, Table> tables_;
};
