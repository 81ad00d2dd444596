// The input script's `click NAME`: a finger on the named object's button.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/inputscript.h"
#include "support/scratchfolder.h"

namespace fs = std::filesystem;

namespace {

TEST(ClickVerb, ParsesTheObjectNameAndRefusesAMissingOne) {
    app::InputScript good = app::parseInputScript("1.5 click GunsShopButton\n");
    ASSERT_TRUE(good.ok());
    ASSERT_EQ(good.commands.size(), 1u);
    EXPECT_EQ(good.commands[0].verb, app::ScriptVerb::Click);
    EXPECT_TRUE(good.commands[0].call.click);
    EXPECT_EQ(good.commands[0].call.type, "GunsShopButton");
    EXPECT_DOUBLE_EQ(good.commands[0].time, 1.5);

    // Quotes keep a name with a space together as one argument and are not part of the stored
    // name.
    app::InputScript spaced = app::parseInputScript("1 click \"Primary Pistol\"\n");
    ASSERT_TRUE(spaced.ok());
    EXPECT_EQ(spaced.commands[0].call.type, "Primary Pistol");

    // Without quotes a two-word name counts as two arguments and is refused, just like no name at
    // all.
    for (const char* bad : {"1 click\n", "1 click A B\n"}) {
        app::InputScript s = app::parseInputScript(bad);
        EXPECT_FALSE(s.ok()) << bad;
    }
}

TEST(ClickVerb, PressesTheButtonOrSaysWhyNot) {
    const testing_support::ScratchFolder scratch("fps-click");
    const fs::path dir = scratch.path();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the binary starts.
    std::ofstream(dir / "s.script") << "1 click GunsShopButton\n2 click NoSuchButton\n";
    std::string cmd = std::string(FPS_BINARY) + " --headless --scene MainMenu --seconds 3 --store " +
                      (dir / "p.db").string() + " --script " + (dir / "s.script").string() + " --log " +
                      (dir / "log.txt").string() + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    // system() returns a wait status, so the exit code can be read only once a normal exit is
    // confirmed.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(dir / "log.txt");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_EQ(log.str().find("line 1: click GunsShopButton"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("input script line 2: click NoSuchButton: no active object of that name with a button"),
              std::string::npos)
        << log.str();
}

}  // namespace
