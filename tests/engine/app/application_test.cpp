/*
 * Checks the static App calls against the engine inside a TestGame, so each test builds the game
 * before its first call. The state behind many of these calls sits in the engine's Application
 * system, which the tests reach directly to set folders, browser and density and to collect a
 * vibration. Opening a page is only recorded until launchPages is set, after which a real program
 * is started.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "engine/app/application.h"
#include "engine/controls/controls.h"
#include "support/scratchfolder.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;
namespace fs = std::filesystem;

TEST(AppFacade, QuitAsksTheRunningEngine) {
    TestGame g;
    EXPECT_FALSE(g.engine().quitRequested());
    App::quit();
    EXPECT_TRUE(g.engine().quitRequested());
}

TEST(AppFacade, OnlyWebAddressesOpenAndTestsOnlyRecordThem) {
    TestGame g;
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme may be in capitals, but a host must follow it, and a space, a line break or a
    // leading dash refuses the address.
    for (Case c :
         {Case{"https://example.com/details?id=com.studio.fps", true}, Case{"http://example.com", true},
          Case{"HTTPS://Example.com/a b", false}, Case{"HTTPS://Example.com/", true}, Case{"file:///etc/passwd", false},
          Case{"javascript:alert(1)", false}, Case{"market://details?id=x", false}, Case{"https://", false},
          Case{"http:///path", false}, Case{"https://example.com/\nERROR forged line", false}, Case{"", false},
          Case{"-https://example.com", false}}) {
        EXPECT_EQ(App::openURL(c.url), c.opens) << c.url;
    }
    // Accepted addresses are kept in call order and spelled as given, capitals included.
    EXPECT_EQ(App::openedURLs(), (std::vector<std::string>{"https://example.com/details?id=com.studio.fps",
                                                           "http://example.com", "HTTPS://Example.com/"}));
    // Twelve cases less the three that open leave nine, one error line for each refusal.
    EXPECT_EQ(g.log().errorCount(), 9);
    // A refused address never starts a line of its own in the log.
    for (const auto& line : g.log().lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
}

TEST(AppFacade, ALaunchedPageGoesToTheBrowserAsOneArgumentWithoutAShell) {
    TestGame g;
    const testing_support::ScratchFolder dir("fps-app-test");
    // The fake browser writes its arguments into a pipe: the test's read waits
    // for it to open the pipe and ends when it closes it, however long it takes.
    fs::path out = dir.path() / "args";
    ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0);
    fs::path fake = dir.path() / "fake-browser";
    // Prints the argument count and the first argument, each on its own line. The temporary stream
    // closes at the end of this statement, so the script is complete before it is run.
    std::ofstream(fake) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    fs::permissions(fake, fs::perms::owner_all);
    Application& app = g.engine().system<Application>();
    app.launchPages = true;
    app.browser = fake.string();
    // Characters a shell would act on must arrive untouched.
    std::string url = "https://example.com/?q=$(touch%20x);a=`id`&b='c'";
    // The script blocks on the pipe until the read below opens it, so openURL has to return
    // without waiting for the browser to end, or the test would hang here.
    ASSERT_TRUE(App::openURL(url));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");

    app.browser = (dir.path() / "no-such-browser").string();
    EXPECT_FALSE(App::openURL("https://example.com"));
    EXPECT_TRUE(g.log().contains("no-such-browser"));
}

TEST(AppFacade, IdentifierCacheFolderAndPlainFlags) {
    TestGame g;
    EXPECT_EQ(App::identifier(), Application::kDefaultIdentifier);
    App::setIdentifier("com.other.game");
    EXPECT_EQ(App::identifier(), "com.other.game");

    const testing_support::ScratchFolder dir("fps-app-test");
    Application& app = g.engine().system<Application>();
    // Neither level exists yet; asking for the path has to create both.
    app.temporaryCacheFolder = (dir.path() / "cache" / "deep").string();
    std::string cache = App::temporaryCachePath();
    EXPECT_EQ(cache, app.temporaryCacheFolder);
    EXPECT_TRUE(fs::is_directory(cache));

    // By default: one folder named after the identifier, inside the temp folder.
    app.temporaryCacheFolder.clear();
    // Slashes and dots in an identifier must not move the folder: its parent is still the temp
    // folder.
    App::setIdentifier("../../etc/x");
    fs::path fallback = App::temporaryCachePath();
    EXPECT_EQ(fallback.parent_path(), fs::temp_directory_path());
    EXPECT_TRUE(fs::is_directory(fallback));
    // This folder lies outside the scratch folder, so the test removes it itself.
    fs::remove(fallback);

    EXPECT_FALSE(App::screenNeverSleeps());
    App::setScreenNeverSleeps(true);
    EXPECT_TRUE(App::screenNeverSleeps());
    App::setCursorVisible(false);
    EXPECT_FALSE(Controls::cursorVisible());
    App::setCursorLock(CursorLock::Locked);
    EXPECT_EQ(Controls::cursorLock(), CursorLock::Locked);
    EXPECT_EQ(App::cursorLock(), CursorLock::Locked);
}

TEST(AppFacade, TheDisplayDensityIs160DpiWhenUnknownAndTheStrongestShakeOfAFrameIsKept) {
    TestGame g;
    EXPECT_EQ(App::displayDpi(), 160);
    g.engine().system<Application>().displayDpi = 401;
    EXPECT_EQ(App::displayDpi(), 401);

    App::vibrate(0.3f, 0.5f);
    App::vibrate(0.8f, 0.1f);
    App::vibrate(5, -1);  // no time: nothing
    App::vibrate(std::numeric_limits<float>::quiet_NaN(), 1);
    // Strength and time are kept apart, each at its largest: 0.8 comes from the second call and
    // 0.5 from the first. Had the call with strength 5 counted, the strength would have been
    // capped at 1 instead.
    Application::Vibration v = g.engine().system<Application>().takeVibration();
    EXPECT_EQ(v.strength, 0.8f);
    EXPECT_EQ(v.seconds, 0.5f);
    App::vibrate(3, 1);
    EXPECT_EQ(g.engine().system<Application>().takeVibration().strength, 1) << "at most full strength";
    EXPECT_EQ(g.engine().system<Application>().takeVibration().strength, 0) << "taken once";
}
