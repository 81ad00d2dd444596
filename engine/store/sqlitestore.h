// The game's store: one SQLite file. Every write is committed at once (the
// game never asks for a flush); reads come from an in-memory mirror loaded at
// open, so a read never touches the disk.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/store/memorystore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    using ErrorReport = std::function<void(const std::string&)>;

    // Opens the store file at `path`, creating it and its missing folders.
    // Never fails, so the game always starts: a damaged or unreadable file is
    // reported in one line, set aside under a new name (kept, never deleted)
    // and a fresh file is used; when no file can be used at all, that is
    // reported and a MemoryStore comes back. Failed writes are reported too.
    static std::unique_ptr<KeyValueStore> open(const std::string& path, ErrorReport reportError);

    ~SqliteStore() override;

    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    std::vector<StoreEntry> entries() const override;

protected:
    const StoreEntry* find(const std::string& key) const override;
    void put(const StoreEntry& entry) override;

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    struct OpenFailure {
        bool fileDamaged = false;  // the file itself is at fault, not the machine
        std::string reason;
    };

    SqliteStore(std::string path, ErrorReport reportError);
    static std::unique_ptr<SqliteStore> tryOpen(const std::string& path, const ErrorReport& report,
                                                OpenFailure& failure);

    bool connect(OpenFailure& failure);
    // Both return false, for `return fail(...)`.
    bool fail(OpenFailure& failure, int code);
    bool refuse();
    bool passesQuickCheck(OpenFailure& failure);
    bool checkTable(bool& exists, OpenFailure& failure);
    bool prepareStatements(OpenFailure& failure);
    bool prepare(const char* sql, Statement& out);
    bool loadMirror(OpenFailure& failure);
    // Runs one bound write; a failure is reported once until a write succeeds again.
    void commit(sqlite3_stmt* statement, const std::string& what);

    std::string path_;
    ErrorReport reportError_;
    Db db_;
    Statement replace_;
    Statement deleteOne_;
    Statement deleteEvery_;
    MemoryStore mirror_;
    bool writeFailing_ = false;
};

}  // namespace engine
