// The game's store: one SQLite file. Every write is committed at once (the
// game never asks for a flush); reads come from an in-memory mirror loaded at
// open, so a read never touches the disk. A write the file refuses (another
// process holds it locked, the disk is full) stays pending and is saved with
// the next write that gets through, or at the latest when the store closes.
// The write-ahead log is folded back into the file by a worker thread on a
// connection of its own (CheckpointWorker), so no write waits for a checkpoint.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/store/checkpointworker.h"
#include "engine/store/memorystore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    using ErrorReport = std::function<void(const std::string&)>;

    // Opens the store file at `path`, creating it and its missing folders.
    // Never fails, so the game always starts: a damaged file, or an SQLite
    // file that is not a store of ours, is reported in one line, set aside
    // under a new name (kept as found, never deleted) and a fresh file is
    // used; a file that can be read but not written is read into a
    // MemoryStore for the run, with one line saying so; when no file can be
    // used at all, that is reported and an empty MemoryStore comes back.
    // A failed write is reported once per outage, and once more when the
    // file takes the waiting values again. While another copy of the game
    // has the store open for writing, it is read for the run and not written,
    // with one line saying so.
    // How the file keeps a transaction until it is done: the write-ahead log, or a
    // rollback journal where the file system has no shared memory (the browser's).
    enum class Journal { WriteAheadLog, Rollback };
    static std::unique_ptr<KeyValueStore> open(const std::string& path, ErrorReport reportError,
                                               Journal journal = Journal::WriteAheadLog);
    // Transactions the file has taken since it opened: a front-end that must copy the file
    // elsewhere after a write (the browser's) watches it.
    std::uint64_t savedTransactions() const { return savedTransactions_; }

    ~SqliteStore() override;

    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    std::vector<StoreEntry> entries() const override;
    void flush() override;
    void beginBatch() override;
    void endBatch() override;
    std::vector<std::string> unsavedKeys() const override;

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
    // The store's own lock: held by the one copy of the game that writes the
    // file, so a second copy reads it and leaves it alone.
    class WriterLock {
    public:
        WriterLock() = default;
        explicit WriterLock(int fd) : fd_(fd) {}
        WriterLock(WriterLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
        WriterLock& operator=(WriterLock&& other) noexcept;
        ~WriterLock();

    private:
        int fd_ = -1;
    };
    enum class LockState { Held, HeldElsewhere, Unavailable };
    static LockState lockForWriting(const std::string& path, WriterLock& lock);

    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    struct OpenFailure {
        bool fileDamaged = false;  // the file itself is at fault, not the machine
        bool foreign = false;      // a sound SQLite file, but not a store of ours
        bool readOnly = false;     // the file or its folder cannot be written
        std::string reason;
    };

    SqliteStore(std::string path, ErrorReport reportError);
    static std::unique_ptr<SqliteStore> tryOpen(const std::string& path, const ErrorReport& report, Journal journal,
                                                OpenFailure& failure);
    // Reads a store that cannot be written into a MemoryStore; null when it cannot be read either.
    // `heldElsewhere`: another copy of the game writes the file.
    static std::unique_ptr<KeyValueStore> readOnlyCopy(const std::string& path, const ErrorReport& report,
                                                       OpenFailure& failure, bool heldElsewhere = false);

    bool connect(OpenFailure& failure, bool readOnly);
    // All return false, for `return fail(...)`.
    bool fail(OpenFailure& failure, int code);
    // Copies the file `name` and its -wal into a folder of this reader's own;
    // returns the copy's name, or empty with the reason in `failure`.
    std::string copyWithWal(const std::string& name, OpenFailure& failure);
    bool refuse();
    bool passesQuickCheck(OpenFailure& failure);
    bool checkSchema(bool& tableExists, OpenFailure& failure);
    bool checkTable(bool& exists, OpenFailure& failure);
    bool prepareStatements(OpenFailure& failure);
    bool prepare(const char* sql, Statement& out);
    bool loadMirror(OpenFailure& failure);
    void reportClamped();

    // Writes every pending change in one transaction; on failure they all
    // stay pending. One report per outage, one when it ends.
    void commitPending();
    bool writePending();
    // One try; `refusedKey` names the change a constraint refused, if one did.
    bool writePendingOnce(std::string& refusedKey);
    bool refusedForGood() const;
    bool step(sqlite3_stmt* statement);
    int execute(const char* sql);

    // Checkpoints move to a worker thread; without one, SQLite's own stay in the writes.
    void startCheckpoints(const std::string& absolutePath);

    std::string path_;
    ErrorReport reportError_;
    WriterLock lock_;  // released after the file is closed
    Db db_;
    std::unique_ptr<CheckpointWorker> checkpoints_;
    Statement replace_;
    Statement deleteOne_;
    Statement deleteEvery_;
    // Every write opens and commits a transaction: parsing the two each time was a
    // tenth of a write.
    Statement begin_;
    Statement commit_;
    MemoryStore mirror_;
    // Changes the file has not taken yet, by key; an empty value is a deletion.
    std::map<std::string, std::optional<StoreEntry>> pending_;
    bool pendingDeleteAll_ = false;
    int batchDepth_ = 0;  // open batches: writes wait for the outermost one to end
    Journal journal_ = Journal::WriteAheadLog;
    std::uint64_t savedTransactions_ = 0;
    bool writeFailing_ = false;
    bool flushGaveUp_ = false;
    int lastStepCode_ = 0;  // SQLITE_OK, or the extended code of the last step that failed
    std::string failReason_;
    std::string scratchCopy_;              // the folder of a read-only store's copy, removed at close
    std::vector<std::string> clamped_;     // integers read outside 32 bits, for the one report at open
    std::vector<std::string> notNumbers_;  // number rows holding text or a fraction, for the same report
};

}  // namespace engine
