#include "engine/log/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// A player's name or a stored text can hold any byte: in the log it stays on its
// one line, and no escape sequence reaches the terminal.
TEST(LogSink, ControlCharactersAreWrittenAsEscapesSoOneWriteIsOneLine) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("fps-logsink-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "game.log").string();
    {
        engine::LogSink log;
        std::string why;
        ASSERT_TRUE(log.openFile(path, (dir / "p.db").string(), why)) << why;
        log.write(std::string("Killer Name :Ann\nERROR forged\x1b[2J\t") + '\0' + "\x7f 😀", true);
        log.write("plain", false);
        EXPECT_EQ(log.lines().at(0).text, "Killer Name :Ann\\x0aERROR forged\\x1b[2J\\x09\\x00\\x7f 😀");
    }
    std::stringstream file;
    file << std::ifstream(path).rdbuf();
    EXPECT_EQ(file.str(), "ERROR Killer Name :Ann\\x0aERROR forged\\x1b[2J\\x09\\x00\\x7f 😀\nplain\n");
    fs::remove_all(dir);
}
