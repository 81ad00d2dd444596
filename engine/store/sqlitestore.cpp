#include "engine/store/sqlitestore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/store/damagedfile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Another process (a second game, the sqlite3 shell) may hold the write lock
// for a moment; a write waits that long before it is left pending. Opening
// and the last save at close may wait longer: the run has not started yet or
// is over, so no frame stalls.
constexpr int kBusyTimeoutMs = 250;
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kCloseBusyTimeoutMs = 5000;

// The log is folded back into the file once it holds this many pages, as
// SQLite's own automatic checkpoint would, but on the worker.
constexpr int kCheckpointPages = 1000;

int nudgeCheckpoint(void* worker, sqlite3*, const char*, int pages) {
    if (pages >= kCheckpointPages) static_cast<CheckpointWorker*>(worker)->nudge();
    return SQLITE_OK;
}

// A NaN float is stored as NULL in fvalue (SQLite turns a bound NaN into
// NULL anyway) and read back as NaN.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(\n"
    "  key TEXT PRIMARY KEY NOT NULL,\n"
    "  kind TEXT NOT NULL,\n"
    "  ivalue INTEGER,\n"
    "  fvalue, -- a 32-bit float held exactly; no REAL affinity, which would turn -0.0 into 0\n"
    "  svalue TEXT\n"
    ")";
constexpr std::string_view kTable = "prefs";
constexpr std::array<std::string_view, 5> kColumns = {"key", "kind", "ivalue", "fvalue", "svalue"};
// The index SQLite makes for the primary key of prefs; anything else in the file is not ours.
constexpr std::string_view kOwnIndexPrefix = "sqlite_autoindex_prefs_";

constexpr const char* kReplaceSql = "REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* kDeleteOneSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteEverySql = "DELETE FROM prefs";
constexpr const char* kSelectAllSql = "SELECT key, kind, ivalue, fvalue, svalue FROM prefs";
constexpr const char* kSelectSchemaSql = "SELECT type, name, sql FROM sqlite_schema";

// The lock file's name is the store's with this added.
constexpr const char* kLockSuffix = ".lock";

constexpr const char* kNotSaved = "; progress will not be saved this run";

// Problems of an integrity check shown before the rest are only counted.
constexpr size_t kShownProblems = 2;

const char* kindName(StoreKind kind) {
    switch (kind) {
        case StoreKind::Int: return "int";
        case StoreKind::Float: return "float";
        case StoreKind::String: return "string";
    }
    return "";
}

// Another program may have stored a double past the float range: it reads as the infinity of
// its sign (a plain conversion of it is undefined), which the float's readers take as no value.
float toFloat(double d) {
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

std::optional<StoreKind> kindFromName(std::string_view name) {
    for (StoreKind k : {StoreKind::Int, StoreKind::Float, StoreKind::String})
        if (name == kindName(k)) return k;
    return std::nullopt;
}

// Codes that mean the file is unreadable or not a store; anything else (busy,
// disk full, out of memory) is the machine's fault and leaves the file alone.
bool isDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_FORMAT: return true;
        default: return false;
    }
}

std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// A stored value as the report shows it: NULL, or its text quoted and cut short.
std::string storedText(sqlite3_stmt* s, int column) {
    if (sqlite3_column_type(s, column) == SQLITE_NULL) return "NULL";
    constexpr size_t kShown = 40;
    const std::string text = columnText(s, column);
    return "'" + text.substr(0, kShown) + (text.size() > kShown ? "...'" : "'");
}

void bindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// The verdict of an integrity check spans lines; the log takes one.
std::string oneLine(const std::string& verdict) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= verdict.size()) {
        size_t end = verdict.find('\n', from);
        if (end == std::string::npos) end = verdict.size();
        std::string part = verdict.substr(from, end - from);
        if (!part.empty() && part.rfind("***", 0) != 0) parts.push_back(std::move(part));
        from = end + 1;
    }
    if (parts.empty()) return verdict;
    std::string text;
    for (size_t i = 0; i < parts.size() && i < kShownProblems; ++i) text += (i ? "; " : "") + parts[i];
    if (parts.size() > kShownProblems) text += "; and " + std::to_string(parts.size() - kShownProblems) + " more";
    return text;
}

// A "file:" URI that opens `path` without ever writing to it, not even a -shm.
std::string immutableUri(const std::string& absolutePath) {
    std::string uri = "file:";
    for (char c : absolutePath) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?mode=ro&immutable=1";
}

// Whether the word CHECK stands in a CREATE TABLE statement (in any case).
bool hasCheckConstraint(const std::string& sql) {
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = 0; at + 5 <= sql.size(); ++at) {
        if (strncasecmp(sql.c_str() + at, "check", 5) != 0) continue;
        const bool startsWord = at == 0 || !wordChar(sql[at - 1]);
        const bool endsWord = at + 5 == sql.size() || !wordChar(sql[at + 5]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

bool writableHere(const std::string& path) {
    std::error_code ec;
    const fs::path folder = fs::absolute(path, ec).parent_path();
    return ::access(path.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace

SqliteStore::WriterLock& SqliteStore::WriterLock::operator=(WriterLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

SqliteStore::WriterLock::~WriterLock() {
    if (fd_ >= 0) ::close(fd_);
}

// A lock file beside the store, locked with flock(): the lock goes with the
// process however it ends, and it never meets SQLite's own fcntl() locks on
// the store. Where no lock file can be made (a read-only folder) nobody can
// write the store, so there is nothing to share.
SqliteStore::LockState SqliteStore::lockForWriting(const std::string& path, WriterLock& lock) {
    const std::string name = path + kLockSuffix;
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return LockState::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lock = WriterLock(fd);
        return LockState::Held;
    }
    const bool elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return elsewhere ? LockState::HeldElsewhere : LockState::Unavailable;
}

void SqliteStore::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStore::SqliteStore(std::string path, ErrorReport reportError)
    : path_(std::move(path)), reportError_(std::move(reportError)) {}

SqliteStore::~SqliteStore() {
    // The owner asks for a reported flush() before it closes; this last try
    // reports nothing, as whatever took the reports may be gone by now.
    if (db_ && !flushGaveUp_ && (!pending_.empty() || pendingDeleteAll_)) {
        sqlite3_busy_timeout(db_.get(), kCloseBusyTimeoutMs);
        writePending();
    }
    if (checkpoints_) {
        sqlite3_wal_hook(db_.get(), nullptr, nullptr);
        checkpoints_.reset();
    }
    if (scratchCopy_.empty()) return;
    replace_.reset();
    deleteOne_.reset();
    deleteEvery_.reset();
    begin_.reset();
    commit_.reset();
    db_.reset();
    std::error_code ec;
    fs::remove_all(scratchCopy_, ec);
}

std::unique_ptr<KeyValueStore> SqliteStore::open(const std::string& path, ErrorReport reportError, Journal journal) {
    // SQLite counts its allocations under one mutex for the whole process, which the game's
    // connection and the checkpoint worker's then share on every allocation: a write waited
    // for the worker's checkpoint there. The count is read nowhere. (It can only be turned
    // off before SQLite's first use; later it stays as it is.)
    static const bool uncounted = (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0), true);
    (void)uncounted;
    const ErrorReport report = reportError ? std::move(reportError) : [](const std::string&) {};
    const std::string file = inQuotes(path);

    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::create_directories(folder, ec) && ec) {
        report("Store: cannot create the folder " + inQuotes(folder.string()) + " (" + ec.message() + ")" + kNotSaved);
        return std::make_unique<MemoryStore>();
    }
    const bool existed = fs::exists(path, ec);
    if (existed && !fs::is_regular_file(path, ec)) {
        report("Store: " + file + " is not a file" + kNotSaved);
        return std::make_unique<MemoryStore>();
    }

    OpenFailure failure;
    WriterLock lock;
    if (lockForWriting(path, lock) == LockState::HeldElsewhere) {
        if (!existed) {
            report("Store: another copy of the game has the store " + file + kNotSaved);
            return std::make_unique<MemoryStore>();
        }
        if (auto copy = readOnlyCopy(path, report, failure, true)) return copy;
        report("Store: cannot read " + file + " (" + failure.reason + "); it is left as it is" + kNotSaved);
        return std::make_unique<MemoryStore>();
    }
    if (!existed || writableHere(path)) {
        if (auto store = tryOpen(path, report, journal, failure)) {
            store->lock_ = std::move(lock);
            store->reportClamped();
            return store;
        }
    } else {
        failure.readOnly = true;
    }
    if (existed && failure.readOnly) {
        failure = {};
        if (auto copy = readOnlyCopy(path, report, failure)) return copy;
        report("Store: cannot read " + file + " (" + failure.reason + "); it is left as it is" + kNotSaved);
        return std::make_unique<MemoryStore>();
    }
    if (!existed || !failure.fileDamaged) {
        report("Store: cannot open " + file + " (" + failure.reason + ")" + kNotSaved);
        return std::make_unique<MemoryStore>();
    }

    const std::string what = failure.foreign ? " is not a store of this game (" : " was damaged (";
    const SetAsideResult aside = moveDamagedFileAside(path, std::time(nullptr));
    if (!aside.moved) {
        report("Store: " + file + (failure.foreign ? " is not a store of this game (" : " is damaged (") +
               failure.reason + ") and could not be set aside (" + aside.error + ")" + kNotSaved);
        return std::make_unique<MemoryStore>();
    }
    report("Store: " + file + what + failure.reason + "); moved it to " + inQuotes(aside.movedTo) +
           " and started a fresh store");
    if (auto store = tryOpen(path, report, journal, failure)) {
        store->lock_ = std::move(lock);
        return store;
    }
    report("Store: cannot create a fresh store at " + file + " (" + failure.reason + ")" + kNotSaved);
    return std::make_unique<MemoryStore>();
}

std::unique_ptr<SqliteStore> SqliteStore::tryOpen(const std::string& path, const ErrorReport& report, Journal journal,
                                                  OpenFailure& failure) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, report));
    store->journal_ = journal;
    if (!store->connect(failure, false)) return nullptr;
    return store;
}

std::unique_ptr<KeyValueStore> SqliteStore::readOnlyCopy(const std::string& path, const ErrorReport& report,
                                                         OpenFailure& failure, bool heldElsewhere) {
    SqliteStore reader(path, report);
    if (!reader.connect(failure, true)) {
        if (!failure.fileDamaged) return nullptr;
        report("Store: " + inQuotes(path) + (failure.foreign ? " is not a store of this game (" : " is damaged (") +
               failure.reason + ") and cannot be written, so it is left as it is" + kNotSaved);
        return std::make_unique<MemoryStore>();
    }
    auto copy = std::make_unique<MemoryStore>();
    for (const StoreEntry& e : reader.entries()) copy->put(e);
    report(heldElsewhere ? "Store: another copy of the game has the store " + inQuotes(path) +
                               "; its progress is used for this run but will not be saved"
                         : "Store: " + inQuotes(path) +
                               " cannot be written; its progress is used for this run but will not be saved");
    reader.reportClamped();
    return copy;
}

bool SqliteStore::connect(OpenFailure& failure, bool readOnly) {
    // An absolute path: this SQLite build reads a name starting "file:" as a
    // URI, whose query could change how the file is opened.
    std::error_code ec;
    const std::string absolute = fs::absolute(path_, ec).string();
    const std::string name = ec ? path_ : absolute;
    sqlite3* raw = nullptr;
    // SQLite rolls a -journal back into its file, or deletes one it cannot
    // read, as soon as it reads the file; a file to be set aside must go with
    // its journal as found, so such a file is first checked as it lies.
    std::error_code journalError;
    if (!readOnly && fs::exists(fs::symlink_status(name + "-journal", journalError))) {
        int rcLying =
            sqlite3_open_v2(immutableUri(name).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        db_.reset(raw);
        raw = nullptr;
        if (rcLying != SQLITE_OK) return fail(failure, rcLying);
        bool exists = false;
        if (!passesQuickCheck(failure) || !checkSchema(exists, failure)) return false;
        db_.reset();
    }
    int rc = sqlite3_open_v2(name.c_str(), &raw,
                             readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) return fail(failure, rc);
    if (!readOnly && sqlite3_db_readonly(db_.get(), "main") == 1) {
        failure.readOnly = true;
        return refuse();
    }
    sqlite3_busy_timeout(db_.get(), kOpenBusyTimeoutMs);

    // The file is checked before anything is written to it, so a file that is
    // not ours is set aside exactly as it was found.
    bool tableExists = false;
    if (!passesQuickCheck(failure)) {
        // A WAL file in a folder we may not write cannot even be read the usual
        // way (its -shm cannot be made); nobody writes it there, so it is read as it lies.
        const int code = sqlite3_errcode(db_.get()) & 0xff;
        if (!readOnly || (code != SQLITE_CANTOPEN && code != SQLITE_READONLY)) return false;
        db_.reset();
        raw = nullptr;
        failure = {};
        // Its -wal may hold saves not yet folded into the file, which an
        // immutable open would not see: the two are read from a copy of both.
        std::error_code walError;
        const std::uintmax_t walBytes = fs::file_size(name + "-wal", walError);
        if (!walError && walBytes > 0) {
            const std::string copy = copyWithWal(name, failure);
            if (copy.empty()) return refuse();
            rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        } else {
            rc = sqlite3_open_v2(immutableUri(name).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        }
        db_.reset(raw);
        if (rc != SQLITE_OK) return fail(failure, rc);
        if (!passesQuickCheck(failure)) return false;
    }
    if (!checkSchema(tableExists, failure)) return false;
    if (readOnly) return !tableExists || loadMirror(failure);

    // WAL stays set in the file, but synchronous is per connection and
    // defaults to FULL, so both are set on every open. A file that had WAL set
    // elsewhere goes back to a rollback journal here when asked.
    const bool wal = journal_ == Journal::WriteAheadLog;
    for (const char* sql :
         {wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE",
          wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", tableExists ? "" : kCreateTable}) {
        const int code = execute(sql);
        if (code != SQLITE_OK) return fail(failure, code);
    }
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    if (!prepareStatements(failure) || !loadMirror(failure)) return false;
    startCheckpoints(name);
    return true;
}

void SqliteStore::startCheckpoints(const std::string& absolutePath) {
    checkpoints_ = CheckpointWorker::start(absolutePath);
    // Setting the hook replaces SQLite's automatic checkpoint on this connection.
    if (checkpoints_) sqlite3_wal_hook(db_.get(), nudgeCheckpoint, checkpoints_.get());
}

std::string SqliteStore::copyWithWal(const std::string& name, OpenFailure& failure) {
    std::error_code tempError;
    const fs::path temp = fs::temp_directory_path(tempError);
    std::string folder = ((tempError ? fs::path("/tmp") : temp) / "fps-store-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        failure.reason = std::string("cannot copy it with its -wal: ") + std::strerror(errno);
        return {};
    }
    scratchCopy_ = folder;
    std::string copy = folder + "/store.db";
    std::error_code ec;
    fs::copy_file(name, copy, ec);
    if (!ec) fs::copy_file(name + "-wal", copy + "-wal", ec);
    if (ec) {
        failure.reason = "cannot copy it with its -wal: " + ec.message();
        return {};
    }
    return copy;
}

bool SqliteStore::fail(OpenFailure& failure, int code) {
    failure.fileDamaged = isDamage(code);
    failure.readOnly = (code & 0xff) == SQLITE_READONLY;
    failure.reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    return refuse();
}

bool SqliteStore::refuse() {
    // Closing would fold a -wal into the file; the file is set aside as found.
    if (db_) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return false;
}

bool SqliteStore::passesQuickCheck(OpenFailure& failure) {
    Statement check;
    if (!prepare("PRAGMA quick_check", check)) return fail(failure, sqlite3_errcode(db_.get()));
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail(failure, rc);
    const std::string verdict = columnText(check.get(), 0);
    if (verdict == "ok") return true;
    failure = {.fileDamaged = true, .reason = "integrity check: " + oneLine(verdict)};
    return refuse();
}

// Only the prefs table and its key's index are ours: another program's tables,
// or a trigger or view laid over prefs, mark a file the game must not write.
bool SqliteStore::checkSchema(bool& tableExists, OpenFailure& failure) {
    Statement schema;
    if (!prepare(kSelectSchemaSql, schema)) return fail(failure, sqlite3_errcode(db_.get()));
    int rc;
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const std::string type = columnText(schema.get(), 0);
        const std::string name = columnText(schema.get(), 1);
        if (type == "table" && name == kTable) {
            // Another program's CHECK would refuse values the game saves.
            if (!hasCheckConstraint(columnText(schema.get(), 2))) continue;
            failure = {.fileDamaged = true, .foreign = true, .reason = "its table prefs has a CHECK constraint"};
            return refuse();
        }
        if (type == "index" && name.rfind(kOwnIndexPrefix, 0) == 0) continue;
        failure = {.fileDamaged = true, .foreign = true, .reason = "it holds the " + type + " " + inQuotes(name)};
        return refuse();
    }
    if (rc != SQLITE_DONE) return fail(failure, rc);
    return checkTable(tableExists, failure);
}

bool SqliteStore::checkTable(bool& exists, OpenFailure& failure) {
    Statement info;
    if (!prepare("PRAGMA table_info(prefs)", info)) return fail(failure, sqlite3_errcode(db_.get()));
    exists = false;
    bool keyIsPrimary = false;
    size_t known = 0;
    size_t columns = 0;
    int rc;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        exists = true;
        ++columns;
        const std::string name = columnText(info.get(), 1);
        for (std::string_view column : kColumns) known += name == column ? 1 : 0;
        if (name == kColumns[0]) keyIsPrimary = sqlite3_column_int(info.get(), 5) == 1;
    }
    if (rc != SQLITE_DONE) return fail(failure, rc);
    if (!exists || (known == kColumns.size() && columns == kColumns.size() && keyIsPrimary)) return true;
    failure = {.fileDamaged = true, .foreign = true, .reason = "its table prefs has other columns"};
    return refuse();
}

bool SqliteStore::prepareStatements(OpenFailure& failure) {
    if (prepare(kReplaceSql, replace_) && prepare(kDeleteOneSql, deleteOne_) &&
        prepare(kDeleteEverySql, deleteEvery_) && prepare("BEGIN IMMEDIATE", begin_) && prepare("COMMIT", commit_))
        return true;
    return fail(failure, sqlite3_errcode(db_.get()));
}

bool SqliteStore::prepare(const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK;
}

bool SqliteStore::loadMirror(OpenFailure& failure) {
    Statement select;
    if (!prepare(kSelectAllSql, select)) return fail(failure, sqlite3_errcode(db_.get()));
    sqlite3_stmt* s = select.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // A row of a kind this build does not know stays in the file untouched.
        const std::optional<StoreKind> kind = kindFromName(columnText(s, 1));
        if (!kind) continue;
        StoreEntry e{.key = columnText(s, 0), .kind = *kind};
        switch (*kind) {
            case StoreKind::Int: {
                // Another program may have stored a 64-bit number; the file keeps it
                // until the game writes the key.
                // The type and text first: reading the number may convert the value.
                const bool whole = sqlite3_column_type(s, 2) == SQLITE_INTEGER;
                const std::string shown = whole ? std::string() : storedText(s, 2);
                const sqlite3_int64 stored = sqlite3_column_int64(s, 2);
                if (!whole) notNumbers_.push_back(inQuotes(e.key) + " " + shown + " as " + std::to_string(stored));
                const sqlite3_int64 held =
                    std::clamp<sqlite3_int64>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                if (held != stored)
                    clamped_.push_back(inQuotes(e.key) + " " + std::to_string(stored) + " as " + std::to_string(held));
                e.i = static_cast<int>(held);
                break;
            }
            case StoreKind::Float: {
                const int type = sqlite3_column_type(s, 3);
                const bool text = type == SQLITE_TEXT || type == SQLITE_BLOB;
                const std::string shown = text ? storedText(s, 3) : std::string();
                e.f = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                          : toFloat(sqlite3_column_double(s, 3));
                if (text) {
                    char read[32];
                    std::snprintf(read, sizeof read, "%g", static_cast<double>(e.f));
                    notNumbers_.push_back(inQuotes(e.key) + " " + shown + " as " + read);
                }
                break;
            }
            case StoreKind::String: e.s = columnText(s, 4); break;
        }
        mirror_.put(e);
    }
    return rc == SQLITE_DONE || fail(failure, rc);
}

void SqliteStore::reportClamped() {
    if (!reportError_) return;
    auto joined = [](const std::vector<std::string>& items) {
        std::string list;
        for (const std::string& c : items) list += (list.empty() ? "" : ", ") + c;
        return list;
    };
    if (!clamped_.empty())
        reportError_("Store: " + inQuotes(path_) + " holds integers outside the 32-bit range; read " +
                     joined(clamped_));
    if (!notNumbers_.empty())
        reportError_("Store: " + inQuotes(path_) + " holds values that are not numbers of their kind; read " +
                     joined(notNumbers_));
    clamped_.clear();
    notNumbers_.clear();
}

const StoreEntry* SqliteStore::find(const std::string& key) const { return mirror_.find(key); }

std::vector<StoreEntry> SqliteStore::entries() const { return mirror_.entries(); }

void SqliteStore::put(const StoreEntry& entry) {
    // The mirror takes the value even when the file does not, so the running
    // game sees what it wrote; the file gets it with the next commit that works.
    mirror_.put(entry);
    pending_[entry.key] = entry;
    commitPending();
}

void SqliteStore::deleteKey(const std::string& key) {
    mirror_.deleteKey(key);
    pending_[key] = std::nullopt;
    commitPending();
}

void SqliteStore::deleteAll() {
    mirror_.deleteAll();
    pending_.clear();
    pendingDeleteAll_ = true;
    commitPending();
}

void SqliteStore::flush() {
    if (pending_.empty() && !pendingDeleteAll_) return;
    sqlite3_busy_timeout(db_.get(), kCloseBusyTimeoutMs);
    const size_t waiting = pending_.size() + (pendingDeleteAll_ ? 1 : 0);
    commitPending();
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    // The long wait was spent: closing does not wait it again.
    flushGaveUp_ = writeFailing_;
    if (!writeFailing_ || !reportError_) return;
    reportError_("Store: " + std::to_string(waiting) + " unsaved change(s) could still not be saved to " +
                 inQuotes(path_) + " (" + failReason_ + ")");
}

std::vector<std::string> SqliteStore::unsavedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, change] : pending_) keys.push_back(key);
    // After a deletion of every key, every key the file still holds is one the game no longer has.
    if (pendingDeleteAll_) keys.insert(keys.begin(), "(every key deleted)");
    return keys;
}

void SqliteStore::beginBatch() { ++batchDepth_; }

void SqliteStore::endBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0) commitPending();
}

void SqliteStore::commitPending() {
    if (batchDepth_ > 0) return;
    const size_t waiting = pending_.size() + (pendingDeleteAll_ ? 1 : 0);
    if (writePending()) {
        if (writeFailing_ && reportError_)
            reportError_("Store: " + inQuotes(path_) + " takes writes again; the values that waited are saved");
        writeFailing_ = false;
        return;
    }
    if (writeFailing_) return;
    writeFailing_ = true;
    if (reportError_)
        reportError_("Store: could not save to " + inQuotes(path_) + " (" + failReason_ + "); " +
                     std::to_string(waiting) + " change(s) are kept and saved as soon as the file takes writes again");
}

bool SqliteStore::writePending() {
    // A value the file refuses for good (a constraint or trigger another
    // program laid on the table) is left out, with one line, so that it does
    // not hold back every later write; the running game still reads it.
    for (;;) {
        std::string refusedKey;
        if (writePendingOnce(refusedKey)) return true;
        if (refusedKey.empty()) return false;
        pending_.erase(refusedKey);
        if (reportError_)
            reportError_("Store: " + inQuotes(path_) + " refuses the value of " + inQuotes(refusedKey) + " (" +
                         failReason_ + "); it is used for this run but not saved");
    }
}

bool SqliteStore::writePendingOnce(std::string& refusedKey) {
    if (pending_.empty() && !pendingDeleteAll_) return true;
    if (!step(begin_.get())) return false;
    bool ok = !pendingDeleteAll_ || step(deleteEvery_.get());
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        if (!it->second) {
            bindText(deleteOne_.get(), 1, it->first);
            ok = step(deleteOne_.get());
            if (!ok && refusedForGood()) refusedKey = it->first;
            continue;
        }
        const StoreEntry& entry = *it->second;
        sqlite3_stmt* s = replace_.get();
        bindText(s, 1, entry.key);
        sqlite3_bind_text(s, 2, kindName(entry.kind), -1, SQLITE_STATIC);
        switch (entry.kind) {
            case StoreKind::Int: sqlite3_bind_int(s, 3, entry.i); break;
            case StoreKind::Float:
                // Widening to double is exact, so the float comes back bit for bit.
                if (!std::isnan(entry.f)) sqlite3_bind_double(s, 4, static_cast<double>(entry.f));
                break;
            case StoreKind::String: bindText(s, 5, entry.s); break;
        }
        ok = step(s);
        if (!ok && refusedForGood()) refusedKey = entry.key;
    }
    if (ok && step(commit_.get())) {
        ++savedTransactions_;
        pending_.clear();
        pendingDeleteAll_ = false;
        return true;
    }
    if (!sqlite3_get_autocommit(db_.get())) execute("ROLLBACK");
    return false;
}

bool SqliteStore::refusedForGood() const {
    // A trigger's RAISE(ABORT) and RAISE(FAIL) are constraint errors too.
    return (lastStepCode_ & 0xff) == SQLITE_CONSTRAINT;
}

bool SqliteStore::step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    lastStepCode_ = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_.get());
    if (rc != SQLITE_DONE) failReason_ = sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

int SqliteStore::execute(const char* sql) {
    const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) failReason_ = sqlite3_errmsg(db_.get());
    return rc;
}

}  // namespace engine
