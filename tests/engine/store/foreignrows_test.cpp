// Rows another program wrote into the store's table, with values no build of
// the game writes, are read without harm.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/store/sqlitestore.h"
#include "storetestdir.h"

using engine::SqliteStore;

TEST(StoreForeignRows, AFloatRowPastTheFloatRangeReadsAsAnInfinityOfItsSign) {
    struct Case {
        const char* value;
        float read;
    };
    // 1e300 fits the double that SQLite stores but not a float. The last value is the largest
    // finite float, which must come back exactly and not as an infinity.
    const Case cases[] = {{"1e300", INFINITY},
                          {"-1e300", -INFINITY},
                          {"1.5", 1.5f},
                          {"3.4028234663852886e38", 3.4028234663852886e38f}};
    StoreTestDir dir;
    const std::string path = dir.file("progress.db");
    // Opened and closed at once so that the prefs table exists before the plain connection inserts
    // into it.
    SqliteStore::open(path, [](const std::string&) {}).reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    int n = 0;
    for (const Case& c : cases) {
        // The value goes in without quotes, so SQLite stores a number and not text.
        const std::string sql =
            "INSERT INTO prefs VALUES('f" + std::to_string(n++) + "', 'float', NULL, " + c.value + ", NULL)";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);
    auto store = SqliteStore::open(path, [](const std::string&) {});
    // Restarted so that each case reads back the key it was inserted under.
    n = 0;
    for (const Case& c : cases) EXPECT_EQ(store->getFloat("f" + std::to_string(n++)), c.read) << c.value;
}
