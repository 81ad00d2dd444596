#include "app/contentfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/contenttable.h"
#include "support/testgame.h"

namespace fs = std::filesystem;
using testing_support::TestGame;

TEST(Review2ContentFiles, WhatIsMissingOrDamagedIsReportedAndTheBuiltInValuesStand) {
    const fs::path dir = fs::path(::testing::TempDir()) / "fps-content-review2";
    fs::remove_all(dir);
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "damaged");
    std::ofstream(dir / "damaged" / "tunables.json") << "{ \"SplashScreenManager\": ";
    fs::create_directories(dir / "good");
    std::ofstream(dir / "good" / "tunables.json") << "{ \"SplashScreenManager\": { \"time\": 1.5 } }";

    const struct {
        std::string folder;
        size_t overrides;
        std::string problem;  // empty: none
    } cases[] = {
            {"good", 1, ""},
            {"empty", 0, ""},  // other tables, no tunables
            {"damaged", 0, "is not a JSON object"},
            {"missing", 0, "not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        std::vector<std::string> problems;
        const auto overrides = app::readTunables((dir / c.folder).string(), problems);
        EXPECT_EQ(overrides.size(), c.overrides);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
            EXPECT_NE(problems[0].find(c.folder), std::string::npos) << problems[0];
        }
    }
    fs::remove_all(dir);
}

TEST(ContentTablesOfAFolder, EveryJsonFileButTheTunablesIsATableAndWhatIsNoFileIsReported) {
    const fs::path dir = fs::path(::testing::TempDir()) / "fps-content-tables";
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.json");
    std::ofstream(dir / "waves.json") << "{ \"a\": 1 }";
    std::ofstream(dir / "bots.json") << "{}";
    std::ofstream(dir / "tunables.json") << "{}";
    std::ofstream(dir / "notes.txt") << "not a table";

    std::vector<std::string> problems;
    const std::vector<app::ContentFile> tables = app::readContentTables(dir.string(), problems);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].name, "bots");
    EXPECT_EQ(tables[1].name, "waves");
    EXPECT_EQ(tables[1].text, "{ \"a\": 1 }");
    EXPECT_EQ(tables[1].path, (dir / "waves.json").string());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("folder.json is not a regular file"), std::string::npos) << problems[0];

    problems.clear();
    EXPECT_TRUE(app::readContentTables((dir / "missing").string(), problems).empty());
    EXPECT_TRUE(problems.empty());
    fs::remove_all(dir);
}

TEST(ContentTablesOfAFolder, TheShippedTablesReadWithoutAProblem) {
    std::vector<std::string> problems;
    const auto tables = app::readContentTables(std::string(FPS_SOURCE_DIR) + "/content", problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    TestGame g;
    for (const auto& t : tables) EXPECT_EQ(ContentTables::current().provide(t.name, t.text, t.path), "") << t.name;
    EXPECT_TRUE(ContentTable::named("campaign").present());
}
