// The training ground played by the `fps` binary with fingers alone (the demo script
// scripts/demo/touch-controls.script): the movement stick walks, a drag on the look area turns
// the body and tilts the view, and both thumbs work at once.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/fpsrun.h"
#include "support/scratchfolder.h"

namespace {

// The numbers of the line "<what>=a,b,c" the run printed, empty when it printed none.
std::vector<float> printedAt(const std::string& out, const std::string& what) {
    const std::string key = what + "=";
    const size_t at = out.find(key);
    if (at == std::string::npos) return {};
    std::istringstream values(out.substr(at + key.size(), out.find('\n', at) - at - key.size()));
    std::vector<float> numbers;
    for (std::string part; std::getline(values, part, ',');) numbers.push_back(std::stof(part));
    return numbers;
}

}  // namespace

TEST(TouchControls, TheStickWalksAndTheLookAreaTurnsAndTilts) {
    const testing_support::ScratchFolder dir{"fps-touchcontrols"};
    const std::string cmd = std::string(FPS_BINARY) + " --headless --scene corridors --seconds 6 --store " +
                            dir.file("p.db") + " --script " + FPS_SOURCE_DIR +
                            "/scripts/demo/touch-controls.script 2>" + dir.file("err.txt");
    const std::string out = testing_support::runFps(cmd).out;
    SCOPED_TRACE(out);
    const std::vector<float> start = printedAt(out, "0.50 s: CharacterMover.position");
    const std::vector<float> walked = printedAt(out, "2.50 s: CharacterMover.position");
    const std::vector<float> stopped = printedAt(out, "4.50 s: CharacterMover.position");
    const std::vector<float> still = printedAt(out, "5.50 s: CharacterMover.position");
    ASSERT_EQ(start.size(), 3u);
    ASSERT_EQ(walked.size(), 3u);
    ASSERT_EQ(stopped.size(), 3u);
    ASSERT_EQ(still.size(), 3u);

    // Pushed forward for two seconds: straight down the corridor, facing +z.
    EXPECT_GT(walked[2] - start[2], 4.0f);
    EXPECT_NEAR(walked[0], start[0], 0.01f);
    // Turned a quarter to the right while still walking: the walk bends towards +x.
    EXPECT_GT(stopped[0] - walked[0], 0.5f);
    // The stick let go: the body stands.
    EXPECT_NEAR(still[0], stopped[0], 0.01f);
    EXPECT_NEAR(still[2], stopped[2], 0.01f);

    const std::vector<float> yawBefore = printedAt(out, "2.50 s: playerrotate.rotationX");
    const std::vector<float> yawAfter = printedAt(out, "4.00 s: playerrotate.rotationX");
    ASSERT_EQ(yawBefore.size(), 1u);
    ASSERT_EQ(yawAfter.size(), 1u);
    EXPECT_EQ(yawBefore[0], 0);
    // Half a 16:9 screen's width is a quarter turn at the default sensitivity.
    EXPECT_NEAR(yawAfter[0], 90, 1.5f);

    const std::vector<float> tiltBefore = printedAt(out, "4.50 s: camerarotate.rotationY");
    const std::vector<float> tiltAfter = printedAt(out, "5.50 s: camerarotate.rotationY");
    ASSERT_EQ(tiltBefore.size(), 1u);
    ASSERT_EQ(tiltAfter.size(), 1u);
    // Three tenths of the screen's height up: 30 degrees, give or take the view's idle sway.
    EXPECT_NEAR(tiltAfter[0] - tiltBefore[0], 30, 1.5f);
}
