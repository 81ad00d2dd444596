/*
 * Checks that a screenshot request is held until the frame ends, then written as a PNG from
 * whatever the capture's source function returns. Each test sets the source, asks through
 * App::captureScreenshot, runs one frame and decodes the file with stb_image to compare it. The
 * source must be in place before the frame runs, since it is read then and not at the request. The
 * fixture gives each test its own game and scratch folder.
 */
#include "engine/app/screencapture.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>

#include "engine/app/application.h"
#include "support/scratchfolder.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;
namespace fs = std::filesystem;

namespace {

// A 3 x 2 picture: red, green, blue over white, black, grey.
ScreenFrame testPicture() {
    ScreenFrame f;
    f.width = 3;
    f.height = 2;
    // Three bytes a pixel, top row first: pixel (x, y) starts at (y * width + x) * 3, so the white
    // one at (0, 1) starts at byte 9.
    f.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};
    return f;
}

class ScreenCaptureTest : public ::testing::Test {
protected:
    struct Loaded {
        int width = 0, height = 0, channels = 0;
        std::vector<unsigned char> pixels;
    };
    static Loaded load(const std::string& path) {
        Loaded l;
        // The last argument, 0, keeps the file's own channel count, so a test can tell a 24-bit
        // picture from one with alpha.
        unsigned char* data = stbi_load(path.c_str(), &l.width, &l.height, &l.channels, 0);
        // A file that cannot be decoded gives empty pixels, and the caller's checks fail instead
        // of reading through null.
        if (!data) return l;
        l.pixels.assign(data, data + l.width * l.height * l.channels);
        stbi_image_free(data);
        return l;
    }

    TestGame g;
    testing_support::ScratchFolder scratch{"fps-capture"};
    // Declared after scratch because it is initialised from it; members are built in declaration
    // order.
    const fs::path dir = scratch.path();
};

TEST_F(ScreenCaptureTest, TheFrameIsWrittenAtTheEndOfTheFrameAsA24BitPng) {
    auto& capture = g.engine().system<ScreenCapture>();
    int reads = 0;
    capture.source = [&] {
        ++reads;
        return testPicture();
    };
    std::string path = (dir / "shared img.png").string();
    App::captureScreenshot(path);
    EXPECT_FALSE(fs::exists(path)) << "written before the frame ended";
    g.frame();
    EXPECT_EQ(reads, 1);
    Loaded l = load(path);
    EXPECT_EQ(l.width, 3);
    EXPECT_EQ(l.height, 2);
    EXPECT_EQ(l.channels, 3);
    // PNG is lossless, so the bytes must match exactly; a flipped picture or swapped colours would
    // show here.
    EXPECT_EQ(l.pixels, testPicture().rgb);
    // Nothing asked, nothing read.
    g.frame();
    EXPECT_EQ(reads, 1);
}

TEST_F(ScreenCaptureTest, AnOlderPictureIsReplacedAndNoSideFileStays) {
    g.engine().system<ScreenCapture>().source = testPicture;
    std::string path = (dir / "shared img.png").string();
    // This text is no PNG, so a width of 3 can only come from the new picture.
    std::ofstream(path) << "an older picture";
    App::captureScreenshot(path);
    g.frame();
    EXPECT_EQ(load(path).width, 3);
    EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST_F(ScreenCaptureTest, WithNothingDrawnOrAMalformedFrameTheCaptureIsBlank) {
    // Having no source is normal and logs nothing, while a source that returns an unusable frame
    // logs one error. The short frame claims 4 x 4 pixels, which takes 48 bytes, but holds 5.
    struct Case {
        const char* name;
        std::function<ScreenFrame()> source;
        int errors;
    } cases[] = {
        {"headless", nullptr, 0},
        {"unreadable", [] { return ScreenFrame{}; }, 1},
        {"short",
         [] {
             return ScreenFrame{4, 4, std::vector<std::uint8_t>(5, 9)};
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the three rounds, so it is emptied to count each one's errors
        // alone.
        g.log().clear();
        g.engine().system<ScreenCapture>().source = c.source;
        std::string path = (dir / (std::string(c.name) + ".png")).string();
        App::captureScreenshot(path);
        g.frame();
        Loaded l = load(path);
        EXPECT_EQ(l.width, 1920);
        EXPECT_EQ(l.height, 1080);
        EXPECT_EQ(std::count(l.pixels.begin(), l.pixels.end(), 0), static_cast<long>(l.pixels.size()));
        EXPECT_EQ(g.log().errorCount(), c.errors);
    }
}

TEST_F(ScreenCaptureTest, AnUnwritablePathIsLoggedAndCountsAsNotWritten) {
    g.engine().system<ScreenCapture>().source = testPicture;
    // A plain file stands where the path needs a folder, so the write fails whatever rights the
    // user running the test has.
    std::ofstream((dir / "file").string()) << "x";
    std::string path = (dir / "file" / "shot.png").string();
    App::captureScreenshot(path);
    g.frame();
    EXPECT_TRUE(g.log().contains("Screen capture: cannot write " + path));
    EXPECT_EQ(g.engine().system<ScreenCapture>().writtenCount(), 0);
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
