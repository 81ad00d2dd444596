#include "app/contentfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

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
