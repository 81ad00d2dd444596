// End-to-end: `fps --screenshot` draws frames offscreen and writes them.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "render/offscreenrenderer.h"
#include "support/scratchfolder.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string err;
};

class ScreenshotOption : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // `shell` runs first in the same shell ("ulimit -f 20;").
    Result run(const std::string& args, const std::string& shell = "") const {
        std::string errFile = path("stderr.txt");
        // The shell splits this string, so args can carry several options at once and every path
        // in it must be free of spaces. The prefix comes first so that the program inherits its
        // limits.
        std::string cmd =
            shell + std::string(FPS_BINARY) + " --store " + path("p.db") + " " + args + " >/dev/null 2>" + errFile;
        Result r;
        // std::system waits for the shell to end, so the error file is complete when it is read
        // below. It returns a wait status rather than an exit code, hence the unpacking; a shell
        // ended by a signal gives -1, which no test expects.
        int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile);
        std::stringstream ss;
        ss << in.rdbuf();
        r.err = ss.str();
        return r;
    }
    static bool offscreenWorks(std::string& why) { return render::OffscreenRenderer::create(16, 16, why) != nullptr; }

    // Must stay above dir, whose initialiser calls scratch.path(): members are built in the order
    // they are declared.
    testing_support::ScratchFolder scratch{"fps-shot"};
    const fs::path dir = scratch.path();
};

TEST_F(ScreenshotOption, WritesEachAskedFrameAtTheAskedSize) {
    std::string why;
    if (!offscreenWorks(why)) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
    // The first picture asks for a time, the second names none. Nothing here creates the folder
    // sub, so the run has to.
    Result r = run("--scene FpsGamePlay --size 320x200 --screenshot " + path("early.png") + "@0.5 --screenshot " +
                   path("sub/last.png") + " --seconds 1");
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* name : {"early.png", "sub/last.png"}) {
        int w = 0, h = 0, channels = 0;
        ASSERT_TRUE(stbi_info(path(name).c_str(), &w, &h, &channels)) << name;
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 200);
        EXPECT_EQ(channels, 3);
    }
}

// There is no offscreenWorks skip here, so the refusal is expected even on a machine without GL.
// Some values are near misses: 0x100 has the right form but a zero width, and @2 has a time but no
// file name.
TEST_F(ScreenshotOption, BadValuesExitWithCodeTwoAndSayWhy) {
    struct Case {
        std::string args;
        std::string said;
    } cases[] = {
        {"--size 100", "WIDTHxHEIGHT"},       {"--size 0x100", "WIDTHxHEIGHT"},
        {"--size 99999x100", "WIDTHxHEIGHT"}, {"--screenshot shot.png@soon", "FILE@SECONDS"},
        {"--screenshot @2", "FILE@SECONDS"},  {"--frame-cap 45", "30, 60 or 120"},
    };
    for (const Case& c : cases) {
        Result r = run(c.args + " --seconds 0");
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
    }
}

// A picture that cannot be written fails the run with the README's code for
// an output that cannot be written, and an older picture is left as it was.
TEST_F(ScreenshotOption, APictureThatCannotBeWrittenExitsWithCodeTwoAndKeepsTheOlderOne) {
    std::string why;
    if (!offscreenWorks(why)) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
    // A plain file where a folder is needed makes afile/shot.png impossible to open, whatever
    // rights the user has.
    std::ofstream(path("afile")) << "x";
    const struct {
        std::string target, shell, said;
    } cases[] = {
        {path("afile") + "/shot.png", "", "Screen capture: cannot write " + path("afile") + "/shot.png"},
        // The file size limit stands in for a full disk; its signal is ignored, so writes fail instead.
        {path("old.png"), "trap '' XFSZ; ulimit -f 20; ", "Screen capture: cannot write " + path("old.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Written afresh for each case, so damage done by one cannot show up in the next. Its 16
        // bytes stay far below the limit of 20 blocks, 10240 bytes at 512 a block.
        std::ofstream(path("old.png"), std::ios::trunc) << "an older picture";
        Result r = run("--scene MainMenu --size 640x360 --seconds 0.5 --screenshot " + c.target, c.shell);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        std::stringstream kept;
        kept << std::ifstream(path("old.png")).rdbuf();
        EXPECT_EQ(kept.str(), "an older picture");
    }
}

}  // namespace
