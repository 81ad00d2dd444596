// What only the file backend does: commit at once into a plain table, create
// folders, set damaged files aside, and keep the game going when it cannot save.
#include "engine/store/sqlitestore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <functional>

#include "engine/store/damagedfile.h"
#include "storetestdir.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::SqliteStore;

namespace {

// A second connection to the file, as the sqlite3 shell would see it.
class OutsideView {
public:
    explicit OutsideView(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~OutsideView() { sqlite3_close(db_); }
    OutsideView(const OutsideView&) = delete;
    OutsideView& operator=(const OutsideView&) = delete;

    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

    // The columns of the first row of `sql` as text, "NULL" for NULL; empty when no row.
    std::vector<std::string> row(const std::string& sql, const std::string& param = "") {
        sqlite3_stmt* s = nullptr;
        std::vector<std::string> out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return {"prepare failed"};
        if (!param.empty()) sqlite3_bind_text(s, 1, param.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                out.push_back(t ? t : "NULL");
            }
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

class SqliteStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<KeyValueStore> open(const std::string& path) {
        return SqliteStore::open(path, [this](const std::string& line) { reports_.push_back(line); });
    }

    StoreTestDir dir_;
    std::vector<std::string> reports_;
};

using StoreSqlite = SqliteStoreTest;

const std::string kGarbage = "these bytes are no database at all; \x01\x02\x03 the game must still start";

}  // namespace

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
    const std::string select = "SELECT kind, ivalue, fvalue, svalue FROM prefs WHERE key = ?1";
    EXPECT_EQ(outside.row(select, "TOTAL_COINS"), (std::vector<std::string>{"int", "1000", "NULL", "NULL"}));
    EXPECT_EQ(outside.row(select, "CameraSensitivityY"), (std::vector<std::string>{"float", "NULL", "0.5", "NULL"}));
    EXPECT_EQ(outside.row(select, "PLAYER_NAME"), (std::vector<std::string>{"string", "NULL", "NULL", "『47』乛Vornik"}));
    EXPECT_TRUE(outside.row(select, "gone").empty());
    EXPECT_EQ(outside.row("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_TRUE(reports_.empty());
}

TEST_F(StoreSqlite, MissingFoldersAreCreated) {
    const std::string path = dir_.file("a/b/c/prefs.db");
    open(path)->setInt("LevelUnlock", 4);
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(open(path)->getInt("LevelUnlock"), 4);
    EXPECT_TRUE(reports_.empty());
}

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool walToo;  // -wal and -shm files lie beside it and must move along
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class StoreSqliteDamaged : public SqliteStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(StoreSqliteDamaged, FileIsSetAsideWithOneReportAndAFreshStoreWorks) {
    const std::string path = dir_.file("prefs.db");
    GetParam().make(path);
    const std::string original = StoreTestDir::read(path);

    auto store = open(path);

    ASSERT_EQ(reports_.size(), 1u);
    const std::vector<std::string> aside = dir_.namesStartingWith("prefs.db.damaged-");
    const std::vector<std::string> expected =
        GetParam().walToo ? std::vector<std::string>{aside.at(0), aside.at(0) + "-shm", aside.at(0) + "-wal"}
                          : std::vector<std::string>{aside.at(0)};
    EXPECT_EQ(aside, expected);
    EXPECT_TRUE(StoreTestDir::read(dir_.file(aside[0])) == original) << "the set-aside copy differs";
    EXPECT_NE(reports_[0].find(path), std::string::npos) << reports_[0];
    EXPECT_NE(reports_[0].find(dir_.file(aside[0])), std::string::npos) << reports_[0];

    EXPECT_TRUE(store->entries().empty());
    store->setString("PLAYER_NAME", "Player");
    store.reset();
    EXPECT_EQ(open(path)->getString("PLAYER_NAME"), "Player");
    EXPECT_EQ(reports_.size(), 1u);
}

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
                       auto store = SqliteStore::open(p, nullptr);
                       for (int n = 0; n < 2000; ++n) store->setString("key" + std::to_string(n), std::string(200, 'v'));
                   }
                   fs::resize_file(p, fs::file_size(p) / 2);
               },
               true}),  // a WAL-mode file: checking it makes its -wal and -shm
    [](const auto& row) { return std::string(row.param.name); });

TEST(StoreDamagedFile, AnEarlierDamagedCopyIsNeverOverwritten) {
    StoreTestDir dir;
    const std::string path = dir.file("prefs.db");
    const std::time_t sameSecond = std::time(nullptr);

    StoreTestDir::write(path, "first");
    const engine::SetAsideResult first = engine::moveDamagedFileAside(path, sameSecond);
    StoreTestDir::write(path, "second");
    const engine::SetAsideResult second = engine::moveDamagedFileAside(path, sameSecond);

    ASSERT_TRUE(first.moved && second.moved) << first.error << second.error;
    EXPECT_NE(first.movedTo, second.movedTo);
    EXPECT_EQ(StoreTestDir::read(first.movedTo), "first");
    EXPECT_EQ(StoreTestDir::read(second.movedTo), "second");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(StoreSqlite, UnusableLocationFallsBackToMemoryAndLeavesItAlone) {
    struct Case {
        const char* name;
        std::string path;
        std::function<void()> make;
        std::function<bool()> untouched;
    };
    const std::string file = dir_.file("a file");
    const std::string folder = dir_.file("a folder.db");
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

TEST_F(StoreSqlite, AFailedWriteIsReportedOnceAndTheGameKeepsItsValue) {
    const std::string path = dir_.file("prefs.db");
    auto store = open(path);
    store->setInt("NumberOfCoins", 10);

    OutsideView other(path);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    store->setInt("NumberOfCoins", 20);
    store->setInt("NumberOfDaimonds", 3);
    EXPECT_EQ(reports_.size(), 1u);
    EXPECT_EQ(store->getInt("NumberOfCoins"), 20);
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);

    store->setInt("TotalKills", 7);
    store.reset();
    auto reopened = open(path);
    EXPECT_EQ(reopened->getInt("NumberOfCoins"), 10);
    EXPECT_FALSE(reopened->hasKey("NumberOfDaimonds"));
    EXPECT_EQ(reopened->getInt("TotalKills"), 7);
    EXPECT_EQ(reports_.size(), 1u);
}
