// What only the file backend does: commit at once into a plain table, create
// folders, set damaged files aside, and keep the game going when it cannot save.
#include "engine/store/sqlitestore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>

#include "engine/store/damagedfile.h"
#include "storetestdir.h"
#include "support/ordinaryuser.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::SqliteStore;

namespace {

// A second connection to the file, as the sqlite3 shell would see it.
class OutsideView {
public:
    // A missing file is created by the first statement that writes to it, so the damage cases can
    // build a foreign database from nothing but a path.
    explicit OutsideView(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    // When this is the last connection to a WAL file, closing it copies the log into the file and
    // removes -wal and -shm, unless keepWalAtClose was called first.
    ~OutsideView() { sqlite3_close(db_); }
    OutsideView(const OutsideView&) = delete;
    OutsideView& operator=(const OutsideView&) = delete;

    // Runs the statements of the string in order and stops at the first that fails, returning its
    // code. A BEGIN stays in force after the call, because later calls use the same connection;
    // the busy-file test holds its lock this way.
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // Closing then leaves the -wal as it is, as a kill would.
    void keepWalAtClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

    // The columns of the first row of `sql` as text, "NULL" for NULL; empty when no row.
    std::vector<std::string> row(const std::string& sql, const std::string& param = "") {
        // Only the first statement of the string is compiled, and only its first row is read.
        sqlite3_stmt* s = nullptr;
        std::vector<std::string> out;
        // An SQL error gives a row of its own, so a test that expects no row cannot pass because
        // its query was wrong.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return {"prepare failed"};
        // An empty param binds nothing, which suits queries without ?1. SQLITE_TRANSIENT makes
        // SQLite take its own copy of the text.
        if (!param.empty()) sqlite3_bind_text(s, 1, param.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // The pointer is null for an SQL NULL and is valid only until the statement moves
                // on or is finalized, so the text is copied into a string at once.
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                out.push_back(t ? t : "NULL");
            }
        // An unfinished statement would keep its read open, holding an old snapshot in WAL mode,
        // and would make sqlite3_close refuse to close the connection.
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Shared ground for the file store tests: a folder for the files, and one list that gathers the
// report lines of the stores opened through open(). Tests count the lines, so the list also shows
// when a second opening stays silent.
class SqliteStoreTest : public ::testing::Test {
protected:
    // The callback keeps a pointer to the fixture, so the store must be gone before the fixture
    // is. The stores here are locals or temporaries of a test body, which end first.
    std::unique_ptr<KeyValueStore> open(const std::string& path) {
        return SqliteStore::open(path, [this](const std::string& line) { reports_.push_back(line); });
    }

    StoreTestDir dir_;
    // Lines add up over several openings in one test; tests that loop over cases and expect one
    // line per case clear it first.
    std::vector<std::string> reports_;
};

using StoreSqlite = SqliteStoreTest;

// The text does not begin with the header that opens a SQLite file, so SQLite cannot take it for a
// database.
const std::string kGarbage = "these bytes are no database at all; \x01\x02\x03 the game must still start";

}  // namespace

// Checks through a second connection, while the store is still open, that writes need neither a
// flush nor a close to reach the file, and that a deleted key leaves no row behind.
TEST_F(StoreSqlite, WritesAreCommittedAtOnceIntoAPlainTable) {
    const std::string path = dir_.file("prefs.db");
    auto store = open(path);
    store->setInt("TOTAL_COINS", 1000);
    store->setFloat("CameraSensitivityY", 0.5f);
    store->setString("PLAYER_NAME", "『47』乛Vornik");
    store->setInt("gone", 1);
    store->deleteKey("gone");

    // Still open: what the game wrote is already in the file for anyone to read.
    OutsideView outside(path);
    // One value column is filled according to kind and the other two stay NULL, so an int row
    // reads as int, 1000, NULL, NULL. The 0.5 used for the float is exact in binary and comes back
    // as the same short text.
    const std::string select = "SELECT kind, ivalue, fvalue, svalue FROM prefs WHERE key = ?1";
    EXPECT_EQ(outside.row(select, "TOTAL_COINS"), (std::vector<std::string>{"int", "1000", "NULL", "NULL"}));
    EXPECT_EQ(outside.row(select, "CameraSensitivityY"), (std::vector<std::string>{"float", "NULL", "0.5", "NULL"}));
    EXPECT_EQ(outside.row(select, "PLAYER_NAME"),
              (std::vector<std::string>{"string", "NULL", "NULL", "『47』乛Vornik"}));
    EXPECT_TRUE(outside.row(select, "gone").empty());
    EXPECT_EQ(outside.row("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_TRUE(reports_.empty());
}

// A batch reaches the file whole when its outermost end is reached, and not before.
TEST_F(StoreSqlite, ABatchOfWritesReachesTheFileInOneGoWhenItEnds) {
    const std::string path = dir_.file("prefs.db");
    auto store = open(path);
    store->setInt("TotalMatch", 1);
    OutsideView outside(path);
    // Count and sum together tell the states apart. Before the batch there is one row with value
    // 1, giving 1 and 1; after it TotalMatch and PlayerWinMatches both hold 2, giving 2 and 4.
    const std::string select = "SELECT count(*), sum(ivalue) FROM prefs";
    store->beginBatch();
    store->setInt("PlayerWinMatches", 2);
    store->beginBatch();
    store->setInt("TotalMatch", 2);
    // This closes the inner batch only, so nothing may be visible outside yet; the outer endBatch
    // below does the commit.
    store->endBatch();
    // The key was never stored. Deleting it inside the batch must neither produce a report nor
    // spoil the commit.
    store->deleteKey("gone");
    EXPECT_EQ(store->getInt("TotalMatch"), 2) << "the game reads its own writes at once";
    // The outside connection still sees the state from before the batch, while the store already
    // answers with the new value.
    EXPECT_EQ(outside.row(select), (std::vector<std::string>{"1", "1"}));
    store->endBatch();
    EXPECT_EQ(outside.row(select), (std::vector<std::string>{"2", "4"}));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(StoreSqlite, MissingFoldersAreCreated) {
    const std::string path = dir_.file("a/b/c/prefs.db");
    // The store is a temporary that closes at the end of this statement, so the checks below look
    // at a closed file and a second opening.
    open(path)->setInt("LevelUnlock", 4);
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(open(path)->getInt("LevelUnlock"), 4);
    EXPECT_TRUE(reports_.empty());
}

// One way to ruin a store file, with what must be found afterwards. The make function gets the
// path of a file that does not exist yet and leaves the damaged one there.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool walToo;  // -wal and -shm files lie beside it and must move along
    // Lets a failing test print the case's name instead of the raw bytes of the struct.
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class StoreSqliteDamaged : public SqliteStoreTest, public ::testing::WithParamInterface<Damage> {};

// Runs once per kind of damage and follows the whole path: damage the file, open it, find the old
// bytes under a new name, then use the fresh store and open it again.
TEST_P(StoreSqliteDamaged, FileIsSetAsideWithOneReportAndAFreshStoreWorks) {
    const std::string path = dir_.file("prefs.db");
    GetParam().make(path);
    // Taken before the store opens the file, so it can be compared with the copy that was set
    // aside.
    const std::string original = StoreTestDir::read(path);

    auto store = open(path);

    // Must stop the test here, since the lines below index into the list.
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].find('\n'), std::string::npos) << reports_[0];
    const std::vector<std::string> aside = dir_.namesStartingWith("prefs.db.damaged-");
    // The main file comes first and its companions follow in name order, -shm before -wal. If
    // nothing was set aside, at(0) throws and the test fails instead of reading past the end.
    const std::vector<std::string> expected =
        GetParam().walToo ? std::vector<std::string>{aside.at(0), aside.at(0) + "-shm", aside.at(0) + "-wal"}
                          : std::vector<std::string>{aside.at(0)};
    EXPECT_EQ(aside, expected);
    // Comparing inside EXPECT_TRUE keeps whole file contents out of the failure output.
    EXPECT_TRUE(StoreTestDir::read(dir_.file(aside[0])) == original) << "the set-aside copy differs";
    EXPECT_NE(reports_[0].find(path), std::string::npos) << reports_[0];
    EXPECT_NE(reports_[0].find(dir_.file(aside[0])), std::string::npos) << reports_[0];

    EXPECT_TRUE(store->entries().empty());
    store->setString("PLAYER_NAME", "Player");
    store.reset();
    EXPECT_EQ(open(path)->getString("PLAYER_NAME"), "Player");
    // Still the one line from the first opening: the fresh store must be accepted silently when it
    // is opened again.
    EXPECT_EQ(reports_.size(), 1u);
}

// The last argument turns the case name into the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreSqliteDamaged,
    ::testing::Values(
        Damage{"Garbage", [](const std::string& p) { StoreTestDir::write(p, kGarbage); }, false},
        Damage{"GarbageWithWal",
               [](const std::string& p) {
                   StoreTestDir::write(p, kGarbage);
                   StoreTestDir::write(p + "-wal", kGarbage);
                   StoreTestDir::write(p + "-shm", kGarbage);
               },
               true},
        Damage{"WrongTable",
               [](const std::string& p) { OutsideView(p).exec("CREATE TABLE prefs(name TEXT, value TEXT)"); }, false},
        Damage{"Truncated",
               [](const std::string& p) {
                   {
                       // The inner block closes the store before the file is cut, so the log has
                       // been merged and the size on disk is that of the whole database.
                       auto store = SqliteStore::open(p, nullptr);
                       // 2000 values of 200 bytes make at least 400000 bytes, so cutting the file
                       // in half loses many pages and not just unused space at the end.
                       for (int n = 0; n < 2000; ++n)
                           store->setString("key" + std::to_string(n), std::string(200, 'v'));
                   }
                   fs::resize_file(p, fs::file_size(p) / 2);
               },
               true},  // a WAL-mode file: checking it makes its -wal and -shm
        Damage{"ScrambledPages",
               [](const std::string& p) {
                   {
                       auto store = SqliteStore::open(p, nullptr);
                       // 400 values of 50 bytes are 20000 bytes of text alone, enough to spread
                       // over several 4096-byte pages for the loop below to scramble.
                       for (int n = 0; n < 400; ++n) store->setString("key" + std::to_string(n), std::string(50, 'v'));
                   }
                   // Takes the file out of WAL mode, so checking it creates no -wal or -shm; that
                   // is why this case expects the main file alone to be moved.
                   OutsideView(p).exec("PRAGMA journal_mode=DELETE");
                   std::string bytes = StoreTestDir::read(p);
                   // Cell offsets of a few leaf pages, the page headers left whole: many problems at once.
                   for (size_t page = 2; page < 6; ++page)
                       for (size_t i = page * 4096 + 16; i < page * 4096 + 80 && i < bytes.size(); ++i)
                           bytes[i] ^= 0x5a;
                   StoreTestDir::write(p, bytes);
               },
               false}),
    [](const auto& row) { return std::string(row.param.name); });

// Moves two files from the same path with the same time, which forces a name clash, and checks
// that the contents of both and of a stray companion survive.
TEST(StoreDamagedFile, AnEarlierDamagedCopyIsNeverOverwritten) {
    StoreTestDir dir;
    const std::string path = dir.file("prefs.db");
    // One fixed time is passed to both calls, so the clash does not depend on how fast the test
    // runs.
    const std::time_t sameSecond = std::time(nullptr);

    StoreTestDir::write(path, "first");
    const engine::SetAsideResult first = engine::moveDamagedFileAside(path, sameSecond);
    StoreTestDir::write(path, "second");
    StoreTestDir::write(path + "-wal", "second's wal");
    // The next free name's companion is taken by a stray file: that name is passed over.
    const std::string stray = first.movedTo + "-2-journal";
    StoreTestDir::write(stray, "a stray journal");
    const engine::SetAsideResult second = engine::moveDamagedFileAside(path, sameSecond);

    ASSERT_TRUE(first.moved && second.moved) << first.error << second.error;
    // The plain name belongs to the first copy, and -2 is ruled out because -2-journal exists, so
    // the second copy gets -3. Taking -2 would have paired it with a journal that is not its own.
    EXPECT_EQ(second.movedTo, first.movedTo + "-3");
    EXPECT_EQ(StoreTestDir::read(first.movedTo), "first");
    EXPECT_EQ(StoreTestDir::read(second.movedTo), "second");
    // The -wal moves under the same new base name, since SQLite finds a log by its database's
    // name.
    EXPECT_EQ(StoreTestDir::read(second.movedTo + "-wal"), "second's wal");
    EXPECT_EQ(StoreTestDir::read(stray), "a stray journal");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path + "-wal"));
}

// SQLite deletes a -journal it cannot read, or rolls it into its file, as
// soon as it reads that file: a file set aside still takes its journal along
// as it was found.
TEST_F(StoreSqlite, AFileSetAsideTakesItsJournalAlongAsFound) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"damaged", [](const std::string& p) { StoreTestDir::write(p, kGarbage); }},
        {"another program's",
         [](const std::string& p) {
             // Builds a sound database that belongs to something else, so the journal is tested on
             // the path for foreign files as well as on the one for damaged files.
             OutsideView(p).exec(
                 "PRAGMA journal_mode=DELETE; CREATE TABLE notes(body TEXT); INSERT INTO notes "
                 "VALUES('x');");
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_.file("journal" + std::to_string(n++) + ".db");
        c.make(path);
        const std::string journal(600, 'j');
        // The journal is written after the database has been closed again, so the next to open the
        // pair is the store.
        StoreTestDir::write(path + "-journal", journal);
        const std::string original = StoreTestDir::read(path);

        open(path)->setInt("NumberOfCoins", 600);

        const std::vector<std::string> aside = dir_.namesStartingWith(fs::path(path).filename().string() + ".damaged-");
        // Exactly two names, the file and its journal. The check also guards the indexing below.
        ASSERT_EQ(aside.size(), 2u);
        EXPECT_TRUE(StoreTestDir::read(dir_.file(aside[0])) == original);
        EXPECT_EQ(aside[1], aside[0] + "-journal");
        EXPECT_TRUE(StoreTestDir::read(dir_.file(aside[1])) == journal);
        // A journal left here would lie beside the fresh store under the name SQLite looks for,
        // though it belongs to the old file.
        EXPECT_FALSE(fs::exists(path + "-journal"));
        EXPECT_EQ(open(path)->getInt("NumberOfCoins"), 600);
    }
}

// A place where no file can be made still yields a working store that lives in memory, and what
// already stands there is neither moved nor changed.
TEST_F(StoreSqlite, UnusableLocationFallsBackToMemoryAndLeavesItAlone) {
    struct Case {
        const char* name;
        std::string path;
        std::function<void()> make;
        // Returns true when what make put there is still in place after the store was opened and
        // written to.
        std::function<bool()> untouched;
    };
    const std::string file = dir_.file("a file");
    const std::string folder = dir_.file("a folder.db");
    // In the first case the parent of the database is a regular file, so no folder can be made
    // there. In the second the path itself is a folder with something inside, which must not be
    // treated as a damaged file.
    const std::vector<Case> cases = {
        {"parent is a file", file + "/prefs.db", [&] { StoreTestDir::write(file, "keep"); },
         [&] { return StoreTestDir::read(file) == "keep"; }},
        {"path is a folder", folder, [&] { fs::create_directories(folder + "/inside"); },
         [&] { return fs::is_directory(folder + "/inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports_.clear();
        c.make();
        auto store = open(c.path);
        ASSERT_NE(store, nullptr);
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_NE(reports_[0].find("not be saved"), std::string::npos) << reports_[0];
        store->setInt("TOTAL_COINS", 5);
        EXPECT_EQ(store->getInt("TOTAL_COINS"), 5);
        EXPECT_TRUE(c.untouched());
        EXPECT_TRUE(dir_.namesStartingWith("a folder.db.damaged").empty());
    }
}

TEST_F(StoreSqlite, WritesRefusedByABusyFileWaitAndAreSavedWhenItTakesWritesAgain) {
    const std::string path = dir_.file("prefs.db");
    auto store = open(path);
    store->setInt("NumberOfCoins", 10);
    store->setInt("gone", 1);

    // First outage: ends with a later write of the game.
    OutsideView other(path);
    // In WAL mode this takes the write lock while reads go on, so the store's writes are refused
    // until the ROLLBACK.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    store->setInt("NumberOfCoins", 20);
    store->setInt("NumberOfDaimonds", 3);
    store->deleteKey("gone");
    // Three changes were refused, yet one line is reported: the outage is announced once and not
    // per write.
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("could not save"), std::string::npos) << reports_[0];
    EXPECT_EQ(store->getInt("NumberOfCoins"), 20);
    // The file keeps the old 10 while the game already reads 20 from the store.
    EXPECT_EQ(other.row("SELECT ivalue FROM prefs WHERE key = 'NumberOfCoins'"), std::vector<std::string>{"10"});
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);

    // This one write succeeds and takes the waiting changes with it: NumberOfCoins 20,
    // NumberOfDaimonds 3 and the deletion of gone. It also brings the second line.
    store->setInt("TotalKills", 7);
    ASSERT_EQ(reports_.size(), 2u);
    EXPECT_NE(reports_[1].find("takes writes again"), std::string::npos) << reports_[1];
    EXPECT_EQ(other.row("SELECT ivalue FROM prefs WHERE key = 'NumberOfDaimonds'"), std::vector<std::string>{"3"});

    // Second outage: nothing is written after it, so closing saves what waits.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    store->setInt("LevelUnlock", 4);
    // Two waiting writes to the same key: the later value, 5, is the one that must reach the file.
    store->setInt("LevelUnlock", 5);
    ASSERT_EQ(reports_.size(), 3u);
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    // With no further write by the game, flush is what saves the waiting value here, and the
    // fourth line says that the outage is over.
    store->flush();
    ASSERT_EQ(reports_.size(), 4u);
    store.reset();

    auto reopened = open(path);
    EXPECT_EQ(reopened->getInt("NumberOfCoins"), 20);
    EXPECT_EQ(reopened->getInt("NumberOfDaimonds"), 3);
    EXPECT_EQ(reopened->getInt("TotalKills"), 7);
    EXPECT_EQ(reopened->getInt("LevelUnlock"), 5);
    EXPECT_FALSE(reopened->hasKey("gone"));
    // The reopened store adds no line, so the outages left nothing to complain about in the file.
    EXPECT_EQ(reports_.size(), 4u);
}

// Files that are sound SQLite but not a store of ours are set aside as found,
// exactly as damaged ones are; the game starts on a fresh store beside them.
TEST_F(StoreSqlite, AnotherProgramsFileIsSetAsideUntouched) {
    // The table as the store itself would have it, with one row. Cases that start with it differ
    // by the added object alone, so that object must be the reason for setting the file aside.
    const std::string ours =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, ivalue INTEGER, fvalue, svalue TEXT);"
        "INSERT INTO prefs VALUES('NumberOfCoins', 'int', 5, NULL, NULL);";
    const struct {
        const char* name;
        std::string sql;
        std::string report;
    } cases[] = {
        {"a table of its own",
         "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES('x');",
         "it holds the table \"notes\""},
        {"our table beside another", ours + "CREATE TABLE notes(body TEXT);", "it holds the table \"notes\""},
        {"a trigger that eats rows", ours + "CREATE TRIGGER eat AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;",
         "it holds the trigger \"eat\""},
        {"an index on prefs", ours + "CREATE INDEX byKind ON prefs(kind);", "it holds the index \"byKind\""},
        {"prefs with one more column",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, ivalue INTEGER, fvalue, svalue TEXT, "
         "extra);",
         "its table prefs has other columns"},
        {"prefs with a CHECK",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, ivalue INTEGER Check(ivalue < 100), "
         "fvalue, svalue TEXT);",
         "its table prefs has a CHECK constraint"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports_.clear();
        const std::string path = dir_.file("other" + std::to_string(n++) + ".db");
        // The temporary connection closes at the end of this statement, so the bytes read next are
        // those of a finished file.
        ASSERT_EQ(OutsideView(path).exec(c.sql), SQLITE_OK);
        const std::string original = StoreTestDir::read(path);

        auto store = open(path);
        store->setInt("NumberOfCoins", 600);

        ASSERT_EQ(reports_.size(), 1u);
        // The text ends before the closing bracket, so the case names the start of the reason and
        // the report may go on after it.
        EXPECT_NE(reports_[0].find("is not a store of this game (" + c.report), std::string::npos) << reports_[0];
        const std::vector<std::string> aside = dir_.namesStartingWith(fs::path(path).filename().string() + ".damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(StoreTestDir::read(dir_.file(aside[0])) == original) << "the set-aside file was changed";
        store.reset();
        EXPECT_EQ(open(path)->getInt("NumberOfCoins"), 600);
    }
}

// A value the file refuses for good (here a trigger another program added
// while the game runs) is said once and left out; it neither holds the write
// lock nor holds back the writes after it.
TEST_F(StoreSqlite, AValueTheFileRefusesIsLeftOutWithOneLineAndLaterWritesAreSaved) {
    const std::string path = dir_.file("prefs.db");
    auto store = open(path);
    store->setInt("NumberOfCoins", 10);
    OutsideView other(path);
    // The trigger is added after the store has opened the file, because a file that already holds
    // a trigger is set aside on opening, as the test above shows. RAISE(ABORT) fails the insert
    // for PLAYER_NAME alone.
    ASSERT_EQ(other.exec("CREATE TRIGGER guard BEFORE INSERT ON prefs WHEN NEW.key = 'PLAYER_NAME' "
                         "BEGIN SELECT RAISE(ABORT, 'names are kept elsewhere'); END;"),
              SQLITE_OK);
    store->setString("PLAYER_NAME", "Ann");
    store->setInt("NumberOfCoins", 20);
    store->setInt("TotalMatch", 1);

    // Two more writes followed the refused one, and neither repeats the line.
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], "Store: \"" + path +
                               "\" refuses the value of \"PLAYER_NAME\" (names are kept elsewhere); "
                               "it is used for this run but not saved");
    EXPECT_EQ(store->getString("PLAYER_NAME"), "Ann");
    EXPECT_EQ(other.row("SELECT ivalue FROM prefs WHERE key = 'NumberOfCoins'"), std::vector<std::string>{"20"});
    EXPECT_EQ(other.row("SELECT ivalue FROM prefs WHERE key = 'TotalMatch'"), std::vector<std::string>{"1"});
    // BEGIN IMMEDIATE needs the write lock at once, so it would fail as busy if the store had left
    // a transaction open after the refusal.
    EXPECT_EQ(other.exec("BEGIN IMMEDIATE; DELETE FROM prefs WHERE key = 'TotalMatch'; COMMIT;"), SQLITE_OK)
        << "the game holds the write lock";
    // A flush must not bring the refused value up again with a second line.
    store->flush();
    EXPECT_EQ(reports_.size(), 1u);
}

// Values are limited to the int range for the game, while the file keeps the full number. All
// clamped keys of one opening share a single line.
TEST_F(StoreSqlite, IntegersBeyond32BitsAreClampedWithOneLineAndLeftInTheFile) {
    const std::string path = dir_.file("prefs.db");
    // Lets the store create its table, which the inserts below need.
    open(path)->setInt("Day", 3);
    const struct {
        const char* key;
        long long stored;
        int read;
    } cases[] = {
        {"NumberOfCoins", 10000000000LL, 2147483647},
        {"TOTAL_COINS", -10000000000LL, -2147483647 - 1},
        {"LevelUnlock", 2147483647LL, 2147483647},
        {"CurrentLevel", -2147483648LL, -2147483647 - 1},
    };
    {
        OutsideView outside(path);
        for (const auto& c : cases)
            ASSERT_EQ(outside.exec("INSERT INTO prefs VALUES('" + std::string(c.key) + "', 'int', " +
                                   std::to_string(c.stored) + ", NULL, NULL)"),
                      SQLITE_OK);
    }
    auto store = open(path);
    for (const auto& c : cases) EXPECT_EQ(store->getInt(c.key), c.read) << c.key;
    EXPECT_EQ(store->getInt("Day"), 3);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("\"NumberOfCoins\" 10000000000 as 2147483647"), std::string::npos) << reports_[0];
    EXPECT_NE(reports_[0].find("\"TOTAL_COINS\" -10000000000 as -2147483648"), std::string::npos) << reports_[0];
    // A value exactly at the limit fits and is not mentioned as clamped.
    EXPECT_EQ(reports_[0].find("LevelUnlock"), std::string::npos) << reports_[0];
    store.reset();
    EXPECT_EQ(OutsideView(path).row("SELECT ivalue FROM prefs WHERE key = 'NumberOfCoins'"),
              std::vector<std::string>{"10000000000"});
}

TEST_F(StoreSqlite, NumberRowsHoldingTextOrAFractionAreReadWithOneLineAndLeftInTheFile) {
    const std::string path = dir_.file("prefs.db");
    open(path)->setInt("Day", 3);
    {
        OutsideView outside(path);
        // An INTEGER column keeps text that is not a number as text and 2.5 as a fraction, so
        // SQLite accepts these rows. CameraSensitivityX is a proper float and serves as the
        // control.
        ASSERT_EQ(outside.exec("INSERT INTO prefs VALUES('TOTAL_COINS', 'int', 'lots', NULL, NULL);"
                               "INSERT INTO prefs VALUES('SelectedCar', 'int', 2.5, NULL, NULL);"
                               "INSERT INTO prefs VALUES('CameraSensitivityY', 'float', NULL, 'quick', NULL);"
                               "INSERT INTO prefs VALUES('CameraSensitivityX', 'float', NULL, 0.5, NULL)"),
                  SQLITE_OK);
    }
    auto store = open(path);
    // The key exists, so the caller's default of 7 is not used; text without a number reads as 0.
    EXPECT_EQ(store->getInt("TOTAL_COINS", 7), 0);
    // The fraction is cut off: 2.5 reads as 2, and the report shows the stored value beside it.
    EXPECT_EQ(store->getInt("SelectedCar"), 2);
    EXPECT_EQ(store->getFloat("CameraSensitivityY", 7), 0.0f);
    EXPECT_EQ(store->getFloat("CameraSensitivityX"), 0.5f);
    EXPECT_EQ(store->getInt("Day"), 3);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("\"TOTAL_COINS\" 'lots' as 0"), std::string::npos) << reports_[0];
    EXPECT_NE(reports_[0].find("\"SelectedCar\" '2.5' as 2"), std::string::npos) << reports_[0];
    EXPECT_NE(reports_[0].find("\"CameraSensitivityY\" 'quick' as 0"), std::string::npos) << reports_[0];
    EXPECT_EQ(reports_[0].find("CameraSensitivityX"), std::string::npos) << reports_[0];
    store.reset();
    EXPECT_EQ(OutsideView(path).row("SELECT ivalue FROM prefs WHERE key = 'TOTAL_COINS'"),
              std::vector<std::string>{"lots"});
}

// The checks run as an ordinary user would: the superuser gives up passing over file modes.
TEST_F(StoreSqlite, AStoreThatCannotBeWrittenIsReadForTheRunAndLeftAsItIs) {
    const std::string roFile = dir_.file("read-only.db");
    const std::string roFolder = dir_.file("folder");
    const std::string inFolder = roFolder + "/prefs.db";
    fs::create_directories(roFolder);
    // Each store closes at the end of its round, so both files are complete before the write
    // permissions are taken away.
    for (const std::string& path : {roFile, inFolder}) {
        auto store = open(path);
        store->setInt("CurrentLevel", 2);
        store->setString("PLAYER_NAME", "Player");
    }
    fs::permissions(roFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(roFolder,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::replace);
    fs::permissions(roFolder, fs::perms::owner_write, fs::perm_options::remove);
    const std::string fileBytes = StoreTestDir::read(roFile);
    const std::string folderBytes = StoreTestDir::read(inFolder);
    // Directory order is not fixed, so the names are sorted before they are compared with those
    // found afterwards.
    const std::vector<std::string> folderNames = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(roFolder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }();

    // Where file modes do not stop writes the test can show nothing, so it gives the permissions
    // back and skips.
    if (!testing_support::fileModesHold(roFile)) {
        fs::permissions(roFolder, fs::perms::owner_write, fs::perm_options::add);
        fs::permissions(roFile, fs::perms::owner_write, fs::perm_options::add);
        GTEST_SKIP() << "a read-only file is written here all the same, so a store that cannot be written "
                        "cannot be shown";
    }
    for (const std::string& path : {roFile, inFolder}) {
        SCOPED_TRACE(path);
        // The block runs in a child process, so what obeyFileModes changes there does not reach
        // the other tests. Exit code 9 means the child could not be held to file modes, 1 that the
        // store misbehaved, and 0 that all went well. The child's reports go to stderr.
        EXPECT_EXIT(
            {
                if (!testing_support::obeyFileModes()) std::_Exit(9);
                std::vector<std::string> reports;
                auto store = SqliteStore::open(path, [&](const std::string& l) { reports.push_back(l); });
                const bool read = store->getInt("CurrentLevel") == 2 && store->getString("PLAYER_NAME") == "Player";
                store->setInt("NumberOfCoins", 500);
                const bool kept = store->getInt("NumberOfCoins") == 500;
                const bool oneLine = reports.size() == 1 && reports[0].find("will not be saved") != std::string::npos;
                for (const auto& r : reports) std::fprintf(stderr, "%s\n", r.c_str());
                std::_Exit(read && kept && oneLine ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
    fs::permissions(roFolder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(StoreTestDir::read(roFile) == fileBytes);
    EXPECT_TRUE(StoreTestDir::read(inFolder) == folderBytes);
    std::vector<std::string> after;
    for (const auto& e : fs::directory_iterator(roFolder)) after.push_back(e.path().filename().string());
    std::sort(after.begin(), after.end());
    // The same names as before: reading the store left no log, lock or copy in the folder.
    EXPECT_EQ(after, folderNames);
    fs::permissions(roFile, fs::perms::owner_write, fs::perm_options::add);
}

// Saves still in the -wal of a store in a folder that cannot be written are
// read with the file, not left behind; both are left as they were.
TEST_F(StoreSqlite, AReadOnlyFolderStoreIsReadWithTheSavesInItsWal) {
    const std::string folder = dir_.file("folder");
    const std::string path = folder + "/prefs.db";
    fs::create_directories(folder);
    // The value 1 goes into the main file when this temporary store closes; the update below goes
    // into the log.
    open(path)->setInt("CurrentLevel", 1);
    {
        OutsideView writer(path);
        ASSERT_EQ(writer.exec("PRAGMA journal_mode=WAL; UPDATE prefs SET ivalue = 2 WHERE key = 'CurrentLevel';"),
                  SQLITE_OK);
        // Without this, closing the connection would merge the update into the file and remove the
        // -wal, leaving nothing to test.
        writer.keepWalAtClose();
    }
    // The -shm is an index that SQLite can rebuild from the -wal. With it gone and the folder
    // closed to new files, the store has to reach the log's contents without creating one there.
    fs::remove(path + "-shm");
    // Makes sure the setup worked: an empty log would leave the value 2 nowhere to be found.
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    const std::string fileBytes = StoreTestDir::read(path);
    const std::string walBytes = StoreTestDir::read(path + "-wal");
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const std::string& p : {path, folder}) fs::permissions(p, writable, fs::perm_options::remove);
    if (!testing_support::fileModesHold(path)) {
        for (const std::string& p : {folder, path}) fs::permissions(p, fs::perms::owner_write, fs::perm_options::add);
        GTEST_SKIP() << "a read-only file is written here all the same";
    }
    EXPECT_EXIT(
        {
            if (!testing_support::obeyFileModes()) std::_Exit(9);
            auto store = SqliteStore::open(path, nullptr);
            std::_Exit(store->getInt("CurrentLevel") == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    for (const std::string& p : {folder, path}) fs::permissions(p, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(StoreTestDir::read(path) == fileBytes);
    EXPECT_TRUE(StoreTestDir::read(path + "-wal") == walBytes);
}

// Where the file system has no shared memory, the store keeps a rollback journal, also in a
// file that had the write-ahead log before, and leaves no -wal or -shm beside it.
TEST_F(StoreSqlite, TheRollbackJournalIsUsedWhenAskedEvenInAFileThatHadTheLog) {
    const std::string path = dir_.file("prefs.db");
    open(path)->setInt("LevelUnlock", 3);
    {
        OutsideView before(path);
        // WAL mode is recorded in the file itself, so even a new connection reports it. The block
        // closes this connection before the store reopens the file.
        ASSERT_EQ(before.row("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    }
    auto rollback = [this](const std::string& p) {
        return SqliteStore::open(
            p, [this](const std::string& line) { reports_.push_back(line); }, SqliteStore::Journal::Rollback);
    };
    // The old file must keep its LevelUnlock of 3 through the change of journal, while the fresh
    // one has no such key and gives 0.
    for (const std::string& file : {path, dir_.file("fresh.db")}) {
        auto store = rollback(file);
        store->setInt("TotalMatch", 7);
        EXPECT_EQ(store->getInt("LevelUnlock"), file == path ? 3 : 0) << file;
        OutsideView outside(file);
        // SQLite calls its ordinary rollback journal mode delete, after what it does with the
        // journal at commit.
        EXPECT_EQ(outside.row("PRAGMA journal_mode"), std::vector<std::string>{"delete"}) << file;
        EXPECT_EQ(outside.row("SELECT ivalue FROM prefs WHERE key = 'TotalMatch'"), std::vector<std::string>{"7"});
        // Checked with both connections still open, when a file in WAL mode would have its -wal
        // and -shm beside it.
        EXPECT_FALSE(fs::exists(file + "-wal")) << file;
        EXPECT_FALSE(fs::exists(file + "-shm")) << file;
    }
    EXPECT_TRUE(reports_.empty());
}

// A front-end that copies the file elsewhere after each save counts the transactions: one
// per write, one per whole batch, none for a batch that wrote nothing.
TEST_F(StoreSqlite, EachWriteAndEachWholeBatchIsOneSavedTransaction) {
    auto opened = open(dir_.file("prefs.db"));
    // The counter belongs to SqliteStore and not to the interface that open returns. The raw
    // pointer only borrows the store, which opened still owns.
    auto* store = dynamic_cast<SqliteStore*>(opened.get());
    ASSERT_NE(store, nullptr);
    // Creating the file and its table is not counted, so the count starts at the first write.
    EXPECT_EQ(store->savedTransactions(), 0u);
    store->setInt("TotalMatch", 1);
    store->setString("PLAYER_NAME", "Blaze");
    EXPECT_EQ(store->savedTransactions(), 2u);
    store->beginBatch();
    store->setInt("PlayerWinMatches", 2);
    store->setInt("TotalMatch", 2);
    store->deleteKey("PLAYER_NAME");
    // The three changes of the open batch are not counted until it ends; then they add one, taking
    // the count from 2 to 3.
    EXPECT_EQ(store->savedTransactions(), 2u);
    store->endBatch();
    EXPECT_EQ(store->savedTransactions(), 3u);
    store->beginBatch();
    store->endBatch();
    EXPECT_EQ(store->savedTransactions(), 3u);
}
