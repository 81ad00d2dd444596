/*
 * Checks which engine a call ends up in. Systems fetched through current() depend on the running
 * engine and throw when there is none, while a component's own work stays with the engine of its
 * scene. The second test therefore keeps two games alive and steps them separately to see which
 * one moves the work on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/loop/engine.h"
#include "engine/navigation/navigationsystem.h"
#include "engine/objects/scene.h"
#include "engine/physics/physicsworld.h"
#include "engine/sequences/sequence.h"
#include "game/core/gameevents.h"
#include "packages/enemyai/characterregistry.h"
#include "packages/enemyai/deathsteps.h"
#include "packages/services/adsservice.h"
#include "support/hookrecorder.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::HookRecorder;
using testing_support::TestGame;

namespace {
// Adds one each time it is resumed and never ends by itself. It keeps a reference to n, so the
// caller's counter must outlive the sequence.
Sequence countFrames(int& n) {
    for (;;) {
        ++n;
        co_await nextFrame();
    }
}
}  // namespace

// Every system reached through current() says the same thing, naming itself,
// when no engine runs, instead of reading through a null engine.
TEST(CurrentSystem, WithNoRunningEngineEveryAccessorThrowsNamingWhatIsMissing) {
    ASSERT_EQ(Engine::running(), nullptr);
    const struct {
        const char* what;
        std::function<void()> reach;
    } cases[] = {
        {"navigation", [] { (void)NavigationSystem::current(); }},
        {"physics", [] { (void)PhysicsWorld::current(); }},
        {"advertising", [] { (void)services::AdsService::current(); }},
        {"enemy death steps", [] { (void)enemyai::DeathSteps::current(); }},
        {"the character registry", [] { (void)enemyai::CharacterRegistry::current(); }},
        {"game events", [] { (void)GameEvents::current(); }},
    };
    for (const auto& c : cases) {
        try {
            c.reach();
            // Reached only when the accessor returned normally, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << c.what << ": no throw";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string(c.what) + " used with no running engine");
        }
    }
}

// A component's sequences, invokes and destroys belong to the engine of its
// own scene, whichever engine happens to be the running one.
TEST(CurrentSystem, AComponentWorksInTheEngineOfItsOwnScene) {
    auto first = std::make_unique<TestGame>(5);
    auto* r = first->scene().createObject("x")->addComponent<HookRecorder>();
    // The engine built last becomes the running one, so from here on the component's own engine is
    // not the running one.
    TestGame second(6);
    ASSERT_EQ(Engine::running(), &second.engine());
    int frames = 0;
    r->startSequence(countFrames(frames));
    // Taken as the baseline, so the test does not depend on whether starting a sequence already
    // runs its first step.
    const int started = frames;
    second.runFrames(3);
    EXPECT_EQ(frames, started);
    first->runFrames(3);
    EXPECT_EQ(frames, started + 3);
    // Called while the other engine is running. The object goes once its own engine has run a
    // frame, and the other engine logs no error about it.
    destroy(&r->object());
    second.runFrames(1);
    first->runFrames(1);
    EXPECT_EQ(first->scene().find("x"), nullptr);
    EXPECT_EQ(second.log().errorCount(), 0);
}
