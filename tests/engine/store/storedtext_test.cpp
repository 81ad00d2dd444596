// Keys and values are bound into fixed statements, never spliced into SQL: text
// made to break a statement out is stored as it stands and leaves the table alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/sqlitestore.h"
#include "storetestdir.h"
#include "support/killedchild.h"

using engine::SqliteStore;

TEST(StoreStoredText, TextMadeToBreakOutOfAStatementIsStoredAsItStands) {
    StoreTestDir dir;
    const std::string path = dir.file("progress.db");
    // The zero byte needs the explicit length of 10 (3 + 1 + 6 characters); built from the bare
    // literal, the fourth string would end at "nul".
    const std::vector<std::string> hostile = {
        "Robert'); DROP TABLE prefs; --",
        "\" OR 1=1; DELETE FROM prefs WHERE \"\"=\"",
        "x'; ATTACH DATABASE '/tmp/elsewhere.db' AS e; --",
        std::string("nul\0inside", 10),
        "\xFF\xFE not UTF-8 \xC0\xAF",
        "; PRAGMA writable_schema=1; $(rm -rf ~) `reboot` | sh",
    };
    std::vector<std::string> reports;
    {
        // The inner scope closes this store before the file is opened again, so the values read
        // back below come from the database and not from the first object.
        auto store = SqliteStore::open(path, [&](const std::string& line) { reports.push_back(line); });
        for (size_t i = 0; i < hostile.size(); ++i) {
            store->setString("PLAYER_NAME" + std::to_string(i), hostile[i]);
            store->setInt(hostile[i], static_cast<int>(i) + 1);
        }
        store->deleteKey(hostile[0]);
    }
    auto store = SqliteStore::open(path, [&](const std::string& line) { reports.push_back(line); });
    EXPECT_EQ(reports, std::vector<std::string>{});
    EXPECT_EQ(testing_support::integrityOf(path), "ok");
    for (size_t i = 0; i < hostile.size(); ++i) {
        EXPECT_EQ(store->getString("PLAYER_NAME" + std::to_string(i)), hostile[i]) << i;
        // Stored numbers run from 1 to 6, so -1 can only be the default for the deleted key.
        EXPECT_EQ(store->getInt(hostile[i], -1), i == 0 ? -1 : static_cast<int>(i) + 1) << i;
    }
    // Six names and six numbers less the one deleted key leave 11 entries; a statement broken out
    // of would change that count.
    EXPECT_EQ(store->entries().size(), 2 * hostile.size() - 1);
}
