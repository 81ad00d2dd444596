/*
 * Checks how the tunables reader copes with good, damaged, absent and unreadable input. Both tests
 * lay out real folders on disk, call readTunables on each, and compare the overrides it returns
 * with the problems it appends. A faulty case must give exactly one problem that names where it
 * arose, and a good or merely absent tunables file in an existing folder gives none.
 */
#include "app/contentfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include "support/scratchfolder.h"

namespace fs = std::filesystem;

TEST(TunablesFile, WhatIsMissingOrDamagedIsReportedAndTheBuiltInValuesStand) {
    const testing_support::ScratchFolder scratch("fps-content-tunables");
    const fs::path dir = scratch.path();
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "damaged");
    // The object is cut off after its first key, so the text cannot be parsed.
    std::ofstream(dir / "damaged" / "tunables.json") << "{ \"SplashScreenManager\": ";
    fs::create_directories(dir / "good");
    std::ofstream(dir / "good" / "tunables.json") << "{ \"SplashScreenManager\": { \"time\": 1.5 } }";
    fs::create_directories(dir / "past");
    // The first number is 2^64 - 1, too big for a signed 64-bit integer; the second is 2^63 - 1,
    // the largest that fits. So coins is reported and lives still counts as the one override.
    std::ofstream(dir / "past" / "tunables.json")
        << "{ \"GameManager\": { \"coins\": 18446744073709551615, \"lives\": 9223372036854775807 } }";

    const struct {
        std::string folder;
        size_t overrides;
        std::string problem;  // empty: none
    } cases[] = {
        {"good", 1, ""},
        {"past", 1, "GameManager.coins 18446744073709551615 is past the range of whole numbers"},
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
            // The streamed message is evaluated only when the expectation fails, so front() is
            // never called on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // Must be an ASSERT: it leaves the test before problems[0] is read from an empty list.
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
            EXPECT_NE(problems[0].find(c.folder), std::string::npos) << problems[0];
        }
    }
}

// A tunables file that is no regular readable file costs one line and leaves
// the built-in values; it never blocks (a FIFO) or throws (a folder).
TEST(ContentFiles, ATablesFileThatIsNoReadableFileGivesOneLineAndTheBuiltInValues) {
    // The process id keeps test runs going on at the same time out of each other's folders, and
    // the removal clears leftovers from an earlier process with the same id.
    const fs::path dir = fs::path(::testing::TempDir()) / ("fps-content-kinds-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const struct {
        std::string folder;
        // Puts the odd file at the given path; its parent folder must already exist.
        std::function<void(const fs::path&)> make;
        std::string problem;
    } cases[] = {
        {"folder", [](const fs::path& f) { fs::create_directories(f); }, "is a folder, not a file"},
        {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "is not a regular file"},
        {"dangling", [](const fs::path& f) { fs::create_symlink("nowhere.json", f); }, "not found"},
        {"unreadable",
         [](const fs::path& f) {
             // The content is valid, so only the missing permission can cause the problem.
             std::ofstream(f) << "{ \"SplashScreenManager\": { \"time\": 1.5 } }";
             fs::permissions(f, fs::perms::none);
         },
         "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path file = dir / c.folder / "tunables.json";
        fs::create_directories(file.parent_path());
        c.make(file);
        // The superuser reads any file: that row then holds nothing to check.
        if (c.folder == "unreadable" && ::access(file.c_str(), R_OK) == 0) continue;
        std::vector<std::string> problems;
        const auto overrides = app::readTunables((dir / c.folder).string(), problems);
        EXPECT_TRUE(overrides.empty());
        ASSERT_EQ(problems.size(), 1u);
        // The full path must stand directly before the reason, which ties the line to this very
        // file.
        EXPECT_NE(problems[0].find(file.string() + " " + c.problem), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("built-in values"), std::string::npos) << problems[0];
    }
    fs::remove_all(dir);
}
