// The layering check of the test command, run on small trees of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test gets a new fixture, and so a freshly written tree. run() starts the real script on
// that tree and leaves its text in output, so a test reads output only after run(). Many of the
// included headers are never written: the clean tree has to pass on the include paths alone.
class CheckLayers : public ::testing::Test {
protected:
    CheckLayers() {
        fs::create_directories(root);
        // A clean tree: every include points down, and engine/loop/ drives the
        // engine folders while their sources reach the running engine through it.
        write("engine/math/vec3.h", "#pragma once\n#include <vector>\n");
        write("engine/objects/scene.h", "#pragma once\n#include \"engine/math/vec3.h\"\n");
        // engine.h includes scene.h back, so objects and loop form a circle. It has to pass here,
        // though a circle among the other engine folders fails in the second test.
        write("engine/objects/scene.cpp", "#include \"engine/objects/scene.h\"\n#include \"engine/loop/engine.h\"\n");
        write("engine/time/clock.h", "#include \"engine/objects/scene.h\"\n");
        write("engine/loop/engine.h", "#include \"engine/objects/scene.h\"\n#include \"engine/time/clock.h\"\n");
        write("packages/enemyai/ai.h", "#include \"engine/objects/scene.h\"\n");
        write("game/core/events.h", "#include \"packages/enemyai/ai.h\"\n");
        // body.cpp includes weapons and gun.h includes player, so these two game folders include
        // each other, which the clean tree allows.
        write("game/player/body.cpp", "#include \"game/core/events.h\"\n#include \"game/weapons/gun.h\"\n");
        write("game/weapons/gun.h", "#include \"game/player/body.h\"\n");
        write("game/menus/menu.cpp", "#include \"game/campaign/level.h\"\n#include \"game/core/events.h\"\n");
        write("scenes/level.cpp", "#include \"game/menus/menu.h\"\n");
        write("render/draw.cpp", "#include \"render/draw.h\"\n#include \"engine/objects/scene.h\"\n");
        write("app/main.cpp", "#include \"render/draw.h\"\n#include \"scenes/level.h\"\n");
    }
    ~CheckLayers() override { fs::remove_all(root); }

    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        // The unnamed stream closes at the end of this statement, so the whole text is written out
        // before run() starts the script. An existing file is replaced.
        std::ofstream(root / path) << text;
    }
    // Exit code of the check on the fixture tree; its output goes to `output`.
    int run() {
        // popen reads only standard output, so standard error is joined to it to catch messages
        // from either.
        const std::string cmd = std::string(FPS_SOURCE_DIR) + "/scripts/check-layers " + root.string() + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        output.clear();
        char buf[256];
        while (p && fgets(buf, sizeof buf, p)) output += buf;
        const int status = p ? pclose(p) : -1;
        // Without a pipe the status is -1, which does not count as a normal exit. A failed popen
        // or a shell ended by a signal therefore gives -1, apart from the 0 and 1 the tests
        // expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The process id keeps test processes running at the same time out of each other's trees.
    fs::path root = fs::temp_directory_path() / ("fps-check-layers-" + std::to_string(::getpid()));
    std::string output;
};

}  // namespace

TEST_F(CheckLayers, ACleanTreePasses) {
    EXPECT_EQ(run(), 0) << output;
    EXPECT_NE(output.find("none upward"), std::string::npos) << output;
}

TEST_F(CheckLayers, APlantedUpwardIncludeOrEngineCycleFailsNamingTheFileAndLine) {
    struct Planted {
        const char* file;
        const char* text;
        const char* says;
    };
    for (const Planted& planted : {
             // In each planted text the include stands on the second line, which the ":2:" below
             // counts on.
             Planted{"engine/objects/bad.h", "#pragma once\n#include \"game/core/events.h\"\n", "a layer above it"},
             Planted{"packages/enemyai/bad.cpp", "\n#include \"scenes/level.h\"\n", "a layer above it"},
             Planted{"game/core/bad.h", "\n#include \"game/player/body.h\"\n", "a game folder above it"},
             Planted{"game/player/bad.cpp", "\n#include \"game/teammatch/match.h\"\n", "a game folder above it"},
             Planted{"game/campaign/bad.cpp", "\n  #  include \"game/menus/menu.h\"\n", "a game folder above it"},
             Planted{"scenes/bad.cpp", "\n#include \"render/draw.h\"\n", "render/ is used by app/ only"},
             Planted{"game/core/bad.cpp", "\n#include \"app/runner.h\"\n", "app/ is the top layer"},
             Planted{"render/bad.cpp", "\n#include \"scenes/level.h\"\n", "render/ includes engine/ only"},
             Planted{"render/bad.h", "\n#include \"game/core/events.h\"\n", "render/ includes engine/ only"},
             // objects -> math -> objects
             Planted{"engine/math/bad.h", "\n#include \"engine/objects/scene.h\"\n", "folders include each other"},
             // objects -> time -> objects, from a source file
             Planted{"engine/objects/bad.cpp", "\n#include \"engine/time/clock.h\"\n", "folders include each other"},
             // math -> time -> objects -> math
             Planted{"engine/math/bad.cpp", "\n#include \"engine/time/clock.h\"\n", "folders include each other"},
         }) {
        write(planted.file, planted.text);
        EXPECT_EQ(run(), 1) << planted.file << "\n" << output;
        EXPECT_NE(output.find(std::string(planted.file) + ":2:"), std::string::npos) << output;
        // The message is checked too, so a file refused under the wrong rule still fails the test.
        EXPECT_NE(output.find(planted.says), std::string::npos) << planted.file << "\n" << output;
        // Taken away before the next case, or its error would make later runs return 1 as well.
        fs::remove(root / planted.file);
    }
    EXPECT_EQ(run(), 0) << output;
}
