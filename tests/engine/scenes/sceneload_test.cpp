/*
 * Drives scene loads through a whole test engine, frame by frame, and checks what is torn down,
 * what wakes and what survives. The fixture registers two scenes that each hold one recorder, and
 * the recorders write their hook calls to one static journal. A test asks for a load, runs frames
 * so that the request takes effect, then compares the journal, the active scene and the log. The
 * journal outlives each fixture, so it has to be cleared before a test relies on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/objects/template.h"
#include "engine/scenes/scenedirector.h"
#include "engine/sequences/sequence.h"
#include "engine/time/time.h"
#include "support/hookrecorder.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::addRecorder;
using testing_support::HookRecorder;
using testing_support::TestGame;
using Journal = std::vector<std::string>;

namespace {

// Matches whole lines, so a count of 0 means that this hook of this recorder did not run since the
// last clear.
int count(const Journal& j, const std::string& line) { return static_cast<int>(std::count(j.begin(), j.end(), line)); }

// Two scenes, each with one recorder named after it.
class EngineScenes : public ::testing::Test {
protected:
    // The first clear drops lines left by an earlier test. Arena is only registered, its builder
    // waits for a load; Lobby is built here and given a frame to start in. The second clear then
    // hides that start-up from the tests.
    EngineScenes() {
        HookRecorder::journal().clear();
        g.engine().director().add(2, "Arena", [](Scene&) { addRecorder("arena"); });
        g.loadScene(1, "Lobby", [](Scene&) { addRecorder("lobby"); });
        g.runFrames(1);
        journal().clear();
    }
    static Journal& journal() { return HookRecorder::journal(); }
    TestGame g;
};

}  // namespace

TEST_F(EngineScenes, AnImmediateLoadReplacesTheSceneAtTheEndOfTheFrame) {
    auto* lobby = g.scene().findObjectOfType<HookRecorder>();
    lobby->recordLateHooks = true;
    // The raw pointer dangles once the scene is gone, so only the Ref may be asked afterwards.
    Ref<HookRecorder> ref(lobby);
    lobby->onUpdate = [](HookRecorder& self) {
        Scenes::load("Arena");
        self.onUpdate = nullptr;
    };
    g.runFrames(1);
    // The old scene finishes its frame, then goes with its hooks; the new one wakes.
    Journal want = {"lobby.fixedUpdate", "lobby.update", "lobby.lateUpdate", "lobby.onDisable",
                    "lobby.onDestroy",   "arena.awake",  "arena.onEnable"};
    EXPECT_EQ(journal(), want);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Scenes::activeName(), "Arena");
    EXPECT_EQ(Scenes::activeIndex(), 2);
    EXPECT_EQ(g.log().count("Loaded scene \"Arena\" (build index 2)"), 1);
    // Waking belongs to the load, but start waits for the new scene's first own frame.
    g.runFrames(1);
    EXPECT_EQ(count(journal(), "arena.start"), 1);
}

TEST_F(EngineScenes, LoadsByIndexAndTheActiveSceneAgain) {
    Scenes::load(2);
    g.runFrames(1);
    EXPECT_EQ(Scenes::activeName(), "Arena");
    // Loading the active scene is no empty request: the old recorder is destroyed and a second one
    // wakes, which leaves one live object.
    Scenes::load(Scenes::activeIndex());
    g.runFrames(1);
    EXPECT_EQ(Scenes::activeName(), "Arena");
    EXPECT_EQ(count(journal(), "arena.awake"), 2);
    EXPECT_EQ(count(journal(), "arena.onDestroy"), 1);
    EXPECT_EQ(g.log().count("Loaded scene \"Arena\" (build index 2)"), 2);
    EXPECT_EQ(g.scene().liveObjectCount(), 1);
}

TEST_F(EngineScenes, ANameOrIndexTheBuildLacksLoadsNothing) {
    Scenes::load("Nowhere");
    Scenes::load(9);
    // A refused background load still returns an operation, one that does not become done. Each of
    // the three requests logs its own error.
    auto op = Scenes::loadAsync("Nowhere");
    g.runFrames(2);
    EXPECT_EQ(Scenes::activeName(), "Lobby");
    EXPECT_EQ(g.log().errorCount(), 3);
    EXPECT_FALSE(op->isDone);
}

TEST_F(EngineScenes, ABackgroundLoadRisesWhileTheOldSceneLivesUntilDone) {
    g.engine().director().backgroundLoadSeconds = 0.5f;
    auto op = Scenes::loadAsync("Arena");
    std::vector<float> progress;
    int lobbyUpdates = 0;
    // The cap of 600 frames, ten seconds at 60 a second, ends the loop should the load never
    // finish.
    while (!op->isDone && progress.size() < 600) {
        g.frame();
        progress.push_back(op->progress);
        if (!op->isDone) {
            EXPECT_EQ(Scenes::activeName(), "Lobby");
            EXPECT_LT(op->progress, 1.0f);
        }
        lobbyUpdates = count(journal(), "lobby.update");
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(Scenes::activeName(), "Arena");
    // About half a second of frames, the old scene updating through every one of them.
    EXPECT_NEAR(static_cast<double>(progress.size()), 30, 2);
    // Equal counts mean that Lobby also updated in the very frame that finished the load, because
    // the swap comes at that frame's end.
    EXPECT_EQ(lobbyUpdates, static_cast<int>(progress.size()));
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Rules out a progress that stays at 0 and jumps to 1 at the end, which would also be sorted.
    EXPECT_GT(progress[progress.size() / 2], 0.0f);
    EXPECT_EQ(count(journal(), "lobby.onDestroy"), 1);
}

TEST_F(EngineScenes, AGameStillPausedLoadsInTheBackgroundAllTheSame) {
    // At scale 0 game time stands still, so a load measured in it would never end.
    Time::setTimeScale(0);
    auto op = Scenes::loadAsync("Arena");
    g.runFor(1);
    EXPECT_TRUE(op->isDone);
}

namespace {
class Keeper : public Component {
    FPS_COMPONENT(Keeper)
public:
    int ticks = 0;
    int awakes = 0;
    int starts = 0;
    void awake() override { ++awakes; }
    void start() override { ++starts; }
    void update() override { ++ticks; }
    // Waits 0.1 s, six frames, between pulses. It shows whether a running sequence crosses a load
    // together with its component.
    Sequence pulse() {
        for (;;) {
            co_await seconds(0.1);
            ++pulses;
        }
    }
    int pulses = 0;
};
}  // namespace

TEST_F(EngineScenes, KeptObjectsSurviveALoadAndKeepUpdating) {
    SceneObject* roster = createObject("roster");
    auto* keeper = roster->addComponent<Keeper>();
    SceneObject* card = createObject("card", &roster->transform());
    auto* cardKeeper = card->addComponent<Keeper>();
    card->keepAcrossScenes();  // a child marks its whole tree
    keeper->startSequence(keeper->pulse());
    Ref<SceneObject> lobbyObject(&g.scene().findObjectOfType<HookRecorder>()->object());
    g.runFrames(2);
    int ticksBefore = keeper->ticks;

    Scenes::load("Arena");
    g.runFrames(1);
    ASSERT_EQ(Scenes::activeName(), "Arena");
    EXPECT_FALSE(lobbyObject);
    // The same pointers come back: kept objects are moved into the new scene, not copied, and
    // their scene() has to follow.
    EXPECT_EQ(g.scene().find("roster"), roster);
    EXPECT_EQ(g.scene().find("roster/card"), card);
    EXPECT_EQ(&roster->scene(), &g.scene());
    EXPECT_EQ(g.scene().findObjectOfType<Keeper>(), keeper);
    g.runFor(1);
    EXPECT_GT(keeper->ticks, ticksBefore + 55);
    EXPECT_GT(cardKeeper->ticks, ticksBefore + 55);
    EXPECT_EQ(keeper->awakes, 1);
    EXPECT_EQ(keeper->starts, 1);
    // Two frames, the loading frame and one second make 63 frames or 1.05 s, room for ten waits of
    // 0.1 s.
    EXPECT_GE(keeper->pulses, 10);  // its sequence went on too

    // Kept does not mean immortal: destroyed, it goes like any object.
    destroy(roster);
    Scenes::load("Lobby");
    g.runFrames(1);
    EXPECT_EQ(g.scene().find("roster"), nullptr);
}

TEST_F(EngineScenes, ObjectsMadeByTheOldScenesFinalHooksDoNotLeakIntoTheNewOne) {
    auto* lobby = g.scene().findObjectOfType<HookRecorder>();
    // Runs while the old scene is being torn down, so the new object appears after the teardown
    // has begun and must still be swept away with the rest.
    lobby->onDestroyed = [](HookRecorder&) { createObject("debris"); };
    Scenes::load("Arena");
    g.runFrames(1);
    EXPECT_EQ(g.scene().find("debris"), nullptr);
    EXPECT_EQ(g.scene().liveObjectCount(), 1);
}

TEST_F(EngineScenes, ABuilderThatFailsIsLoggedAndTheGameGoesOn) {
    g.engine().director().add(4, "Broken", [](Scene&) {
        addRecorder("half");
        // Thrown after one object was made. The scene becomes active with what it has, and that
        // recorder starts in the second frame.
        throw std::runtime_error("missing table");
    });
    Scenes::load("Broken");
    g.runFrames(2);
    EXPECT_EQ(Scenes::activeName(), "Broken");
    EXPECT_TRUE(g.log().contains("missing table"));
    EXPECT_EQ(count(journal(), "half.start"), 1);
}

TEST_F(EngineScenes, ALoadAskedNowFromInsideAFrameWaitsForItsEnd) {
    auto* lobby = g.scene().findObjectOfType<HookRecorder>();
    // A second recorder whose update would go missing if the scene were swapped on the spot.
    addRecorder("later");
    journal().clear();
    lobby->onUpdate = [this](HookRecorder& self) {
        self.onUpdate = nullptr;
        g.engine().loadSceneNow("Arena");
    };
    g.runFrames(1);
    EXPECT_EQ(Scenes::activeName(), "Arena");
    // The rest of the old scene still had its update.
    EXPECT_EQ(count(journal(), "later.update"), 1);
}

TEST_F(EngineScenes, RegisteringANameAgainReplacesItsBuilder) {
    g.loadScene(1, "Lobby", [](Scene&) { addRecorder("lobby2"); });
    // No frame is run here: asked for outside a frame, this load has woken the scene by the time
    // it returns.
    EXPECT_EQ(count(journal(), "lobby2.awake"), 1);
    EXPECT_EQ(g.engine().director().entries().size(), 3u);  // the harness's own, Lobby, Arena
}

TEST_F(EngineScenes, TimeSinceTheSceneLoadedStartsAgainWithEachLoad) {
    g.runFor(1);
    double before = Time::time();
    Scenes::load("Arena");
    g.runFrames(1);
    // The swap came at the end of the frame, so no time has passed in the new scene yet.
    EXPECT_LT(Time::timeSinceLevelLoad(), 1e-9);
    g.runFor(0.5);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5, 1e-4);
    // The overall clock is not reset: it gained the loading frame and the half second.
    EXPECT_NEAR(Time::time(), before + 0.5 + 1.0 / 60, 1e-4);
}
