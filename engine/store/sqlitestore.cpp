#include "engine/store/sqlitestore.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/store/damagedfile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Another process (a second game, the sqlite3 shell) may hold the write lock
// for a moment; wait that long before giving up on a write.
constexpr int kBusyTimeoutMs = 250;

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
constexpr std::array<std::string_view, 5> kColumns = {"key", "kind", "ivalue", "fvalue", "svalue"};

constexpr const char* kReplaceSql =
    "REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* kDeleteOneSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteEverySql = "DELETE FROM prefs";
constexpr const char* kSelectAllSql = "SELECT key, kind, ivalue, fvalue, svalue FROM prefs";

constexpr const char* kNotSaved = "; progress will not be saved this run";

const char* kindName(StoreKind kind) {
    switch (kind) {
        case StoreKind::Int: return "int";
        case StoreKind::Float: return "float";
        case StoreKind::String: return "string";
    }
    return "";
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

void bindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

void SqliteStore::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStore::SqliteStore(std::string path, ErrorReport reportError)
    : path_(std::move(path)), reportError_(std::move(reportError)) {}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<KeyValueStore> SqliteStore::open(const std::string& path, ErrorReport reportError) {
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
    if (auto store = tryOpen(path, report, failure)) return store;
    if (!existed || !failure.fileDamaged) {
        report("Store: cannot open " + file + " (" + failure.reason + ")" + kNotSaved);
        return std::make_unique<MemoryStore>();
    }

    const SetAsideResult aside = moveDamagedFileAside(path, std::time(nullptr));
    if (!aside.moved) {
        report("Store: " + file + " is damaged (" + failure.reason + ") and could not be set aside (" + aside.error +
               ")" + kNotSaved);
        return std::make_unique<MemoryStore>();
    }
    report("Store: " + file + " was damaged (" + failure.reason + "); moved it to " + inQuotes(aside.movedTo) +
           " and started a fresh store");
    if (auto store = tryOpen(path, report, failure)) return store;
    report("Store: cannot create a fresh store at " + file + " (" + failure.reason + ")" + kNotSaved);
    return std::make_unique<MemoryStore>();
}

std::unique_ptr<SqliteStore> SqliteStore::tryOpen(const std::string& path, const ErrorReport& report,
                                                  OpenFailure& failure) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, report));
    if (!store->connect(failure)) return nullptr;
    return store;
}

bool SqliteStore::connect(OpenFailure& failure) {
    // An absolute path: this SQLite build reads a name starting "file:" as a
    // URI, whose query could change how the file is opened.
    std::error_code ec;
    const std::string absolute = fs::absolute(path_, ec).string();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(ec ? path_.c_str() : absolute.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) return fail(failure, rc);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);

    // The file is checked before anything is written to it, so a file that is
    // not ours is set aside exactly as it was found.
    bool tableExists = false;
    if (!passesQuickCheck(failure) || !checkTable(tableExists, failure)) return false;

    // WAL stays set in the file, but synchronous is per connection and
    // defaults to FULL, so both are set on every open.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", tableExists ? "" : kCreateTable}) {
        const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail(failure, code);
    }
    return prepareStatements(failure) && loadMirror(failure);
}

bool SqliteStore::fail(OpenFailure& failure, int code) {
    failure.fileDamaged = isDamage(code);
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
    failure = {true, "integrity check: " + verdict};
    return refuse();
}

bool SqliteStore::checkTable(bool& exists, OpenFailure& failure) {
    Statement info;
    if (!prepare("PRAGMA table_info(prefs)", info)) return fail(failure, sqlite3_errcode(db_.get()));
    exists = false;
    bool keyIsPrimary = false;
    size_t known = 0;
    int rc;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        exists = true;
        const std::string name = columnText(info.get(), 1);
        for (std::string_view column : kColumns) known += name == column ? 1 : 0;
        if (name == kColumns[0]) keyIsPrimary = sqlite3_column_int(info.get(), 5) == 1;
    }
    if (rc != SQLITE_DONE) return fail(failure, rc);
    if (!exists || (known == kColumns.size() && keyIsPrimary)) return true;
    failure = {true, "table prefs has the wrong columns"};
    return refuse();
}

bool SqliteStore::prepareStatements(OpenFailure& failure) {
    if (prepare(kReplaceSql, replace_) && prepare(kDeleteOneSql, deleteOne_) &&
        prepare(kDeleteEverySql, deleteEvery_))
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
            case StoreKind::Int: e.i = sqlite3_column_int(s, 2); break;
            case StoreKind::Float:
                e.f = sqlite3_column_type(s, 3) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                                : static_cast<float>(sqlite3_column_double(s, 3));
                break;
            case StoreKind::String: e.s = columnText(s, 4); break;
        }
        mirror_.put(e);
    }
    return rc == SQLITE_DONE || fail(failure, rc);
}

const StoreEntry* SqliteStore::find(const std::string& key) const { return mirror_.find(key); }

std::vector<StoreEntry> SqliteStore::entries() const { return mirror_.entries(); }

void SqliteStore::put(const StoreEntry& entry) {
    // The mirror takes the value even when the file does not, so the running
    // game sees what it wrote; the failure is reported.
    mirror_.put(entry);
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
    commit(s, inQuotes(entry.key));
}

void SqliteStore::deleteKey(const std::string& key) {
    mirror_.deleteKey(key);
    bindText(deleteOne_.get(), 1, key);
    commit(deleteOne_.get(), "the deletion of " + inQuotes(key));
}

void SqliteStore::deleteAll() {
    mirror_.deleteAll();
    commit(deleteEvery_.get(), "the deletion of all values");
}

void SqliteStore::commit(sqlite3_stmt* statement, const std::string& what) {
    const int rc = sqlite3_step(statement);
    const std::string reason = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
        writeFailing_ = false;
        return;
    }
    if (writeFailing_) return;
    writeFailing_ = true;
    if (reportError_)
        reportError_("Store: could not save " + what + " to " + inQuotes(path_) + " (" + reason +
                     "); it holds only until the game closes");
}

}  // namespace engine
