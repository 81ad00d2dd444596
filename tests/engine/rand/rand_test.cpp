/*
 * Checks that a seed fixes everything a game does at random, and that the generator's results stay
 * within their bounds. For the first, run() plays five seconds of a scene whose Spawner takes
 * timing, places and removals from Rand, and returns a written trail to compare between seeds. For
 * the second, a RandomSource is drawn from directly, with no game around it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/rand/rand.h"
#include "engine/sequences/sequence.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// Spawns crates at random places on a random beat and removes some at random:
// everything the run does hangs on the generator.
class Spawner : public Component {
    FPS_COMPONENT(Spawner)
public:
    std::vector<std::string>* trail = nullptr;
    int made = 0;
    void start() override { startSequence(spawn()); }
    void update() override {
        // Draws once per update even when there is no crate to remove, so the number of frames
        // also affects every later draw.
        if (Rand::value() < 0.05f) {
            if (SceneObject* o = scene().findWithTag("crate")) {
                trail->push_back("remove " + o->name);
                destroy(o);
            }
        }
    }
    Sequence spawn() {
        for (;;) {
            // Waits average 0.175 s, so five seconds give somewhat under thirty crates, enough for
            // the check on the trail's length.
            co_await seconds(Rand::range(0.05f, 0.3f));
            SceneObject* o = createObject("crate" + std::to_string(made++));
            o->tag = "crate";
            Vec3 p = Rand::insideUnitSphere() * 10.0f;
            o->transform().setPosition(p);
            trail->push_back(o->name + " " + std::to_string(p.x) + " " + std::to_string(Rand::range(0, 100)));
        }
    }

private:
    Scene& scene() { return object().scene(); }
};

std::vector<std::string> run(unsigned long long seed) {
    // Declared before the game so that it outlives it: the Spawner holds a pointer to this vector
    // for as long as the game exists.
    std::vector<std::string> trail;
    TestGame g(seed);
    createObject("spawner")->addComponent<Spawner>()->trail = &trail;
    g.runFor(5);
    return trail;
}

}  // namespace

TEST(EngineRand, ASeededRunRepeatsExactly) {
    auto first = run(42);
    ASSERT_GT(first.size(), 20u);
    // The second run uses a new game in the same process, so it would also differ if anything
    // random were carried over from the first.
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first);
}

TEST(EngineRand, RangesKeepToTheirBounds) {
    RandomSource r(7);
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 3}, Case{-5, -2}, Case{INT_MIN, INT_MAX}, Case{10, 11}}) {
        bool sawMin = false;
        for (int i = 0; i < 2000; ++i) {
            int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);  // the maximum is never drawn
            sawMin = sawMin || v == c.min;
        }
        // Only a narrow range can be expected to hit its minimum in 2000 draws. The subtraction is
        // done in long long because INT_MAX - INT_MIN does not fit an int.
        if (static_cast<long long>(c.max) - c.min < 100) {
            EXPECT_TRUE(sawMin) << c.min;
        }
    }
    // An empty range gives its minimum.
    EXPECT_EQ(r.range(4, 4), 4);
    // Reversed bounds count as empty too, so the first argument comes back even though it is the
    // larger.
    EXPECT_EQ(r.range(4, 1), 4);
    for (int i = 0; i < 2000; ++i) {
        float f = r.range(-1.5f, 2.0f);
        ASSERT_GE(f, -1.5f);
        // Unlike the whole-number version, the float range may return its maximum.
        ASSERT_LE(f, 2.0f);
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_LE(r.insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-5f);
    }
}
