#include "engine/app/screencapture.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>

#include "engine/app/application.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;
namespace fs = std::filesystem;

namespace {

class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("fps-capture-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A 3 x 2 picture: red, green, blue over white, black, grey.
    static bool testPicture(CapturedFrame& f) {
        f.width = 3;
        f.height = 2;
        f.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};
        return true;
    }

    TestGame g;
    fs::path dir;
};

TEST_F(ScreenCaptureTest, TheFrameIsWrittenAtTheEndOfTheFrameAsA24BitPng) {
    auto& capture = g.engine().system<ScreenCapture>();
    int reads = 0;
    capture.setFrameSource([&](CapturedFrame& f) {
        ++reads;
        return testPicture(f);
    });
    std::string path = (dir / "shared img.png").string();
    App::captureScreenshot(path);
    EXPECT_FALSE(fs::exists(path)) << "written before the frame ended";
    g.frame();
    EXPECT_EQ(reads, 1);
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(channels, 3);
    std::vector<unsigned char> pixels(data, data + 18);
    stbi_image_free(data);
    std::vector<unsigned char> expected{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};
    EXPECT_EQ(pixels, expected);
    // Nothing asked, nothing read.
    g.frame();
    EXPECT_EQ(reads, 1);
}

TEST_F(ScreenCaptureTest, AnOlderPictureIsReplacedAndNoSideFileStays) {
    g.engine().system<ScreenCapture>().setFrameSource(testPicture);
    std::string path = (dir / "shared img.png").string();
    std::ofstream(path) << "an older picture";
    App::captureScreenshot(path);
    g.frame();
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 3);
    EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST_F(ScreenCaptureTest, FailuresAreLoggedAndNothingIsWritten) {
    struct Case {
        const char* name;
        ScreenCapture::FrameSource source;
        const char* said;
    } cases[] = {
        {"headless", nullptr, "nothing is drawn in a headless run"},
        {"unreadable frame", [](CapturedFrame&) { return false; }, "the frame could not be read"},
        {"short frame",
         [](CapturedFrame& f) {
             f.width = 4;
             f.height = 4;
             f.rgb.assign(5, 0);
             return true;
         },
         "the frame could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.log().clear();
        g.engine().system<ScreenCapture>().setFrameSource(c.source);
        std::string path = (dir / (std::string(c.name) + ".png")).string();
        App::captureScreenshot(path);
        g.frame();
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(g.log().contains(c.said)) << c.said;
        EXPECT_EQ(g.log().errorCount(), 1);
    }
    // A folder that cannot be made.
    g.log().clear();
    g.engine().system<ScreenCapture>().setFrameSource(testPicture);
    std::ofstream((dir / "file").string()) << "x";
    App::captureScreenshot((dir / "file" / "shot.png").string());
    g.frame();
    EXPECT_TRUE(g.log().contains("not made")) << "unwritable path";
    EXPECT_EQ(g.engine().system<ScreenCapture>().writtenCount(), 0);
}

}  // namespace
