/*
 * Follows a screenshot from the request to the file on disk. App::captureScreenshot only notes the
 * path; at the end of the frame the ScreenCapture system calls its source for the pixels and
 * writes a PNG. Tests swap in their own source, then run one frame and load the file back, or call
 * writePng directly where the outcome of a single write matters. A failed or refused write must
 * leave what stood at the path as it was.
 */
#include "engine/app/screencapture.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    // Three bytes a pixel with the top row first, so 3 x 2 x 3 = 18 bytes.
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
        // The last argument 0 keeps the file's own channel count, which lets a test tell 24-bit
        // from 32-bit.
        unsigned char* data = stbi_load(path.c_str(), &l.width, &l.height, &l.channels, 0);
        if (!data) return l;
        l.pixels.assign(data, data + l.width * l.height * l.channels);
        stbi_image_free(data);
        return l;
    }

    TestGame g;
    testing_support::ScratchFolder scratch{"fps-capture"};
    // Declared after scratch because members are initialised in order of declaration and this one
    // reads its path.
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
    // PNG loses nothing, so the bytes must match exactly; a flipped row order or swapped colours
    // would show here.
    EXPECT_EQ(l.pixels, testPicture().rgb);
    // Nothing asked, nothing read.
    g.frame();
    EXPECT_EQ(reads, 1);
}

TEST_F(ScreenCaptureTest, AnOlderPictureIsReplacedAndNoSideFileStays) {
    g.engine().system<ScreenCapture>().source = testPicture;
    std::string path = (dir / "shared img.png").string();
    // This text is no PNG, so a width of 3 below can only come from the new picture.
    std::ofstream(path) << "an older picture";
    App::captureScreenshot(path);
    g.frame();
    EXPECT_EQ(load(path).width, 3);
    EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST_F(ScreenCaptureTest, WithNothingDrawnOrAMalformedFrameTheCaptureIsBlank) {
    struct Case {
        const char* name;
        std::function<ScreenFrame()> source;
        int errors;
    } cases[] = {
        {"headless", nullptr, 0},
        {"unreadable", [] { return ScreenFrame{}; }, 1},
        {"short",
         [] {
             // A 4 x 4 frame needs 48 bytes and this one has 5, so it has to be turned down by its
             // size before the pixels are read.
             return ScreenFrame{4, 4, std::vector<std::uint8_t>(5, 9)};
         },
         1},
    };
    // A missing source is normal for a headless run and logs nothing, while a source that returns
    // a bad frame logs one error. Both still give a black picture of 1920 x 1080.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    // A regular file stands where the path needs a folder, so the write fails whatever rights the
    // user has.
    std::ofstream((dir / "file").string()) << "x";
    std::string path = (dir / "file" / "shot.png").string();
    App::captureScreenshot(path);
    g.frame();
    EXPECT_TRUE(g.log().contains("Screen capture: cannot write " + path));
    EXPECT_EQ(g.engine().system<ScreenCapture>().writtenCount(), 0);
    EXPECT_FALSE(fs::exists(path));
}

// A disk that fills while the picture is written: the older picture stays as
// it was, and no side file is left. The file size limit stands in for the disk.
TEST_F(ScreenCaptureTest, AFullDiskLeavesTheOlderPictureUntouched) {
    // Noise hardly compresses: its 49152 bytes stay far above the 4096 allowed below, so the write
    // is sure to hit the limit. The fixed starting state gives the same picture on each run.
    ScreenFrame noisy{128, 128, std::vector<std::uint8_t>(128 * 128 * 3)};
    std::uint32_t state = 1;
    for (std::uint8_t& byte : noisy.rgb)
        byte = static_cast<std::uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
    const std::string path = (dir / "shot.png").string();
    std::ofstream(path) << "an older picture";

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default this signal ends the process. Ignored, it lets the write fail with an error code
    // that can be reported.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Lowering just the soft limit allows it to be raised again without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, so nothing but this write runs under it and it is put
    // back before the checks.
    const bool written = ScreenCapture::writePng(noisy, path);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(g.log().contains("Screen capture: cannot write " + path + ": File too large"));
    std::stringstream kept;
    kept << std::ifstream(path).rdbuf();
    EXPECT_EQ(kept.str(), "an older picture");
    EXPECT_FALSE(fs::exists(path + ".part"));
}

// What is not a picture we may replace is left as it is, with a line.
TEST_F(ScreenCaptureTest, WhatIsNotARegularFileOrIsADatabaseIsNotReplaced) {
    const std::string folder = (dir / "folder").string();
    const std::string fifo = (dir / "fifo").string();
    const std::string database = (dir / "saves.db").string();
    fs::create_directory(folder);
    // Opening a pipe for reading waits for a writer, so the kind of file must be known before its
    // contents are looked at, or this case would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The length 16 is given because the header ends in a zero byte, where a plain literal would
    // stop.
    std::ofstream(database, std::ios::binary) << std::string("SQLite format 3\0", 16) << "rest of the file";
    const struct {
        std::string path;
        std::string said;
    } cases[] = {
        {folder, "it is a folder, not a file"},
        {fifo, "it is not a regular file"},
        {database, "it is an SQLite database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        g.log().clear();
        EXPECT_FALSE(ScreenCapture::writePng(testPicture(), c.path));
        EXPECT_TRUE(g.log().contains("Screen capture: will not replace " + c.path + ": " + c.said));
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_fifo(fifo));
    std::stringstream kept;
    kept << std::ifstream(database, std::ios::binary).rdbuf();
    EXPECT_EQ(kept.str(), std::string("SQLite format 3\0", 16) + "rest of the file");
}

}  // namespace
