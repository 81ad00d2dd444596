/*
 * Checks what a LogSink records and what it passes on to its file and listener, which differ when
 * lines repeat. A repeated line or cycle is held back and later passed on once with its count,
 * when something else is logged or the log ends. The tests therefore finish or destroy the log
 * before they compare its output.
 */
#include "engine/log/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratchfolder.h"

namespace fs = std::filesystem;

// A player's name or a stored text can hold any byte: in the log it stays on its
// one line, and no escape sequence reaches the terminal.
TEST(LogSink, ControlCharactersAreWrittenAsEscapesSoOneWriteIsOneLine) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("fps-logsink-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "game.log").string();
    {
        // The log ends with this block, so the file is complete when it is read below.
        engine::LogSink log;
        std::string why;
        ASSERT_TRUE(log.openFile(path, (dir / "p.db").string(), why)) << why;
        // The zero byte is added as a character of its own, since a literal would end there.
        log.write(std::string("Killer Name :Ann\nERROR forged\x1b[2J\t") + '\0' + "\x7f 😀", true);
        log.write("plain", false);
        EXPECT_EQ(log.lines().at(0).text, "Killer Name :Ann\\x0aERROR forged\\x1b[2J\\x09\\x00\\x7f 😀");
    }
    std::stringstream file;
    file << std::ifstream(path).rdbuf();
    // The line break inside the text became four visible characters, so the second ERROR stays in
    // the middle of its line. The emoji's bytes pass through unchanged.
    EXPECT_EQ(file.str(), "ERROR Killer Name :Ann\\x0aERROR forged\\x1b[2J\\x09\\x00\\x7f 😀\nplain\n");
    fs::remove_all(dir);
}

namespace {

struct Write {
    std::string text;
    bool error = false;
};

// What a log passes on (to its file, the terminal and its listener) for these writes, the log finished.
std::vector<std::string> passedOn(const std::vector<Write>& writes, engine::LogSink& log) {
    std::vector<std::string> out;
    log.setListener([&](const engine::LogLine& l) { out.push_back((l.error ? "ERROR " : "") + l.text); });
    for (const Write& w : writes) log.write(w.text, w.error);
    // Without this a count still held back at the end would be missing from the result.
    log.finish();
    // The listener refers to the local vector, so it is removed before the function returns.
    log.setListener(nullptr);
    return out;
}

std::vector<Write> repeat(const std::vector<std::string>& cycle, int rounds) {
    std::vector<Write> out;
    for (int r = 0; r < rounds; ++r)
        for (const std::string& t : cycle) out.push_back({t});
    return out;
}

std::vector<Write> operator+(std::vector<Write> a, const std::vector<Write>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// A single line is held back from its second time on, a cycle of two lines from its third round
// on. The counts include the times already passed on. In the broken cycle a, b, a, b, a, b, a, c
// the first two rounds pass at once, then c brings out a with 4 and b with 3. A line logged as an
// error and the same text logged plainly are different lines.
TEST(LogSink, LinesLoggedFrameAfterFrameAreWrittenOnceThenWithTheirCount) {
    const std::string red = "<color=red>false</color>";
    const struct {
        const char* what;
        std::vector<Write> writes;
        std::vector<std::string> passed;
    } cases[] = {
        {"one line every frame, then another",
         repeat({red}, 600) + repeat({"Wave Completed!"}, 1),
         {red, red + " (repeated 600 times)", "Wave Completed!"}},
        {"crouch-aiming: the posture and the speed lines, round after round",
         repeat({"crouching", "2"}, 300) + repeat({"Map 1"}, 1),
         {"crouching", "2", "crouching", "2", "crouching (repeated 300 times)", "2 (repeated 300 times)", "Map 1"}},
        {"the run ends while the line repeats",
         repeat({"crouching"}, 3),
         {"crouching", "crouching (repeated 3 times)"}},
        {"a line twice and the next twice",
         repeat({"a"}, 2) + repeat({"b"}, 2),
         {"a", "a (repeated 2 times)", "b", "b (repeated 2 times)"}},
        {"lines that only look like a cycle",
         repeat({"a", "b", "a", "c", "a", "d"}, 1),
         {"a", "b", "a", "c", "a", "d"}},
        {"a cycle broken half way round",
         repeat({"a", "b"}, 3) + repeat({"a", "c"}, 1),
         {"a", "b", "a", "b", "a (repeated 4 times)", "b (repeated 3 times)", "c"}},
        {"an error and a plain line of one text",
         {{"x", false}, {"x", true}, {"x", true}},
         {"x", "ERROR x", "ERROR x (repeated 2 times)"}},
        {"a line once", repeat({"Spawn Wave: W"}, 1), {"Spawn Wave: W"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogSink log;
        EXPECT_EQ(passedOn(c.writes, log), c.passed);
        // What the log recorded still counts every line logged.
        std::map<std::string, int> logged;
        for (const Write& w : c.writes) ++logged[w.text];
        // Counting goes by text alone, so the plain x and the two errors make 3.
        for (const auto& [text, times] : logged) EXPECT_EQ(log.count(text), times) << text;
    }
}

TEST(LogSink, TheFileGetsTheLastCountWhenTheLogEnds) {
    const testing_support::ScratchFolder dir("logsink");
    const std::string path = dir.file("game.log");
    {
        engine::LogSink log;
        std::string why;
        ASSERT_TRUE(log.openFile(path, dir.file("p.db"), why)) << why;
        // The first write reaches the file at once; the other 999 only raise the count of the one
        // recorded line.
        for (int i = 0; i < 1000; ++i) log.write("<color=red>false</color>", false);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].times, 1000);
    }
    std::stringstream file;
    file << std::ifstream(path).rdbuf();
    // Nothing else was logged after the repeats, so the second line comes from the end of the log
    // itself.
    EXPECT_EQ(file.str(), "<color=red>false</color>\n<color=red>false</color> (repeated 1000 times)\n");
}
