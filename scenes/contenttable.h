// The designer tables of content/ (one JSON file each) as the scene builders
// read them. A builder asks for a table by name (`<content>/<name>.json`, read
// once per game through contentfolder::readFile) and reads its values with
// the built-in value in hand. A file that is there but cannot be read or is no
// JSON is reported once and reads as missing. A table or a value that is not
// there gives the built-in value; one that is there but of the wrong kind is
// reported in one log line naming the file and the value, and gives the
// built-in value too. The JSON library stays behind this header.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/enginesystem.h"

namespace engine {
class Engine;
}

struct ContentNode;

class ContentTable {
public:
    ContentTable() = default;

    // The table `<content>/<name>.json` of the running game; empty when there is none.
    static ContentTable named(const std::string& name);

    // False for a table or an entry that is not there.
    bool present() const { return node_ != nullptr; }
    bool has(const std::string& key) const;
    // An entry that holds an object or a list; empty when it is not there.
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
