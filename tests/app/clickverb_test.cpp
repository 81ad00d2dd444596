// The input script's `click NAME`: a tap at the centre of the widget of that name.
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

// A click presses the screen where the named widget is shown; a name that is not shown, or
// that two shown widgets share, ends the run as a refused call does.
TEST(ClickVerb, PressesTheShownWidgetOrEndsTheRunWithTheLine) {
    const testing_support::ScratchFolder scratch("fps-click");
    const fs::path dir = scratch.path();
    struct Case {
        const char* script;
        int exitCode;
        const char* said;  // on stderr
    } cases[] = {
        {"1 click GunsShopButton\n", 0, ""},
        {"1 click GunsShopButton\n2 click NoSuchButton\n", 2,
         "input script line 2: click NoSuchButton: no shown widget has that name"},
        // The shop's page is shown over the main page, whose buttons are hidden.
        {"1 click GunsShopButton\n2 click CampaignButton\n", 2,
         "input script line 2: click CampaignButton: no shown widget has that name"},
        {"1 click CampaignButton\n# the level map\n2 click LevelButton\n", 2,
         "input script line 3: click LevelButton: 10 shown widgets share that name"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const fs::path script = dir / ("s" + std::to_string(++n) + ".script");
        std::ofstream(script) << c.script;
        const fs::path err = dir / ("err" + std::to_string(n) + ".txt");
        std::string cmd = std::string(FPS_BINARY) + " --headless --scene MainMenu --seconds 3 --store " +
                          (dir / "p.db").string() + " --script " + script.string() + " >/dev/null 2>" + err.string();
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        if (*c.said) EXPECT_NE(text.str().find(script.string() + ": " + c.said), std::string::npos) << text.str();
        else EXPECT_EQ(text.str().find("input script line"), std::string::npos) << text.str();
    }
}

}  // namespace
