/*
 * Checks that a component type has one shared place per engine, how claims replace or respect its
 * holder, and that it reads null once the holder is destroyed or no engine runs.
 */
#include <gtest/gtest.h>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/scene.h"
#include "support/hookrecorder.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::HookRecorder;
using testing_support::TestGame;

namespace {

HookRecorder* make(TestGame& game, const char* name) {
    return game.scene().createObject(name)->addComponent<HookRecorder>();
}

}  // namespace

TEST(SharedInstance, TheLastClaimWinsAndTheFirstLiveOneKeepsAPlaceClaimedIfNone) {
    TestGame game;
    EXPECT_EQ(Shared::get<HookRecorder>(), nullptr) << "nothing claimed yet";
    HookRecorder* a = make(game, "a");
    HookRecorder* b = make(game, "b");
    Shared::set(a);
    Shared::set(b);
    EXPECT_EQ(Shared::get<HookRecorder>(), b);
    EXPECT_FALSE(Shared::is(a));

    // The result tells whether the argument holds the place after the call, not whether anything
    // changed: false for a, true for b below.
    EXPECT_FALSE(Shared::setIfNone(a)) << "b still holds the place";
    EXPECT_EQ(Shared::get<HookRecorder>(), b);
    EXPECT_TRUE(Shared::setIfNone(b)) << "the holder asking again keeps it";
}

TEST(SharedInstance, ReadsEmptyTheMomentItsObjectIsDestroyedAndAcrossASceneLoadUntilClaimedAgain) {
    TestGame game;
    HookRecorder* a = make(game, "a");
    Shared::set(a);
    destroy(&a->object());
    // No frame has run since destroy, so the null cannot depend on the teardown at the frame's
    // end.
    EXPECT_EQ(Shared::get<HookRecorder>(), nullptr) << "empty before the frame ends";
    HookRecorder* b = make(game, "b");
    EXPECT_TRUE(Shared::setIfNone(b)) << "a gone object leaves the place free";

    game.loadScene(1, "next", [](Scene&) {});
    EXPECT_EQ(Shared::get<HookRecorder>(), nullptr) << "b went with its scene";
    HookRecorder* c = make(game, "c");
    Shared::set(c);
    EXPECT_EQ(Shared::get<HookRecorder>(), c);
}

TEST(SharedInstance, WithNoRunningEngineNothingIsShared) {
    // Needs every game from earlier tests to be gone, since a live one would still be the running
    // engine.
    ASSERT_EQ(Engine::running(), nullptr);
    EXPECT_EQ(Shared::get<HookRecorder>(), nullptr);
}

TEST(SharedInstance, EachEngineHasItsOwnTable) {
    auto first = std::make_unique<TestGame>(1);
    Shared::set(make(*first, "a"));
    // The newest engine becomes the running one, which the lookup reads; first stays alive, so a's
    // destruction cannot explain the null.
    TestGame second(2);
    EXPECT_EQ(Shared::get<HookRecorder>(), nullptr) << "the second engine starts with none";
}
