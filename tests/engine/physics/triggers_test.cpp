/*
 * Records trigger callbacks as lines of text and compares them, in order, with what each scene
 * should produce. ContactLog components append to the shared gEvents list while frames run or
 * while an object is switched off, and the fixture's events() hands the list over and empties it.
 * Most tests therefore alternate between changing the scene, running frames and draining the log.
 * The last test works without the fixture, because its game has to end before the log is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physicstestscene.h"
#include "engine/time/time.h"
#include "support/testgame.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestGame;

namespace {

// Global rather than held by a component, so the log can still be read after the game and its
// objects are gone. Tests share it, so each has to start by clearing it.
std::vector<std::string> gEvents;

// Writes "<own object> enter|stay|exit <other object>".
class ContactLog : public Component {
    FPS_COMPONENT(ContactLog)
public:
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }

private:
    void note(const char* what, Collider& other) {
        gEvents.push_back(object().name + " " + what + " " + other.object().name);
    }
};

// The game is a member, so it exists before SetUp creates objects and lasts until the test is
// over. The two pointers do not own what they point at, and a test that destroys one of the
// objects must not use its pointer afterwards.
struct PhysicsTriggers : ::testing::Test {
    TestGame g{1, 50.0};  // one fixed step per frame
    BoxCollider* zone = nullptr;
    Rigidbody* visitor = nullptr;

    void SetUp() override {
        gEvents.clear();
        // The zone spans -1 to 1 on each axis and is made before the visitor.
        zone = box("zone", {0, 0, 0}, {2, 2, 2});
        zone->setTrigger(true);
        zone->object().addComponent<ContactLog>();
        visitor = body("visitor", {0, 0, -5}, 0.5f);
        // A kinematic body stays where the test puts it instead of falling. At z -5 with a reach
        // of 0.5 it starts well clear of the zone.
        visitor->setKinematic(true);
        visitor->object().addComponent<ContactLog>();
    }
    // Takes the events since the previous call, so each expectation sees only its own stretch of
    // the run. A bare call throws away an enter pair that the test does not care about.
    std::vector<std::string> events() {
        auto out = gEvents;
        gEvents.clear();
        return out;
    }
};

using Events = std::vector<std::string>;

TEST_F(PhysicsTriggers, EnterStayExitReachBothObjectsInOrder) {
    g.runFrames(2);
    EXPECT_EQ(events(), Events{});
    visitor->transform().setPosition({0, 0, 0});
    g.runFrames(1);
    EXPECT_EQ(events(), (Events{"zone enter visitor", "visitor enter zone"}));
    // The step that reported the enter sent no stay. Each later step sends one pair, so two frames
    // make four lines.
    g.runFrames(2);
    EXPECT_EQ(events(), (Events{"zone stay visitor", "visitor stay zone", "zone stay visitor", "visitor stay zone"}));
    visitor->transform().setPosition({0, 0, 5});
    // Two frames but one exit pair: an exit is reported once and not repeated.
    g.runFrames(2);
    EXPECT_EQ(events(), (Events{"zone exit visitor", "visitor exit zone"}));
}

TEST_F(PhysicsTriggers, ExitWhenTheOtherIsDestroyedOrDeactivatedInside) {
    visitor->transform().setPosition({0, 0, 0});
    g.runFrames(1);
    events();
    // Deactivated: the zone hears of it at once; the inactive visitor hears nothing.
    visitor->object().setActive(false);
    EXPECT_EQ(events(), Events{"zone exit visitor"});
    visitor->object().setActive(true);
    // Coming back inside the zone counts as a new contact, so the pair starts with enter and not
    // with stay.
    g.runFrames(1);
    EXPECT_EQ(events(), (Events{"zone enter visitor", "visitor enter zone"}));
    destroy(&visitor->object());
    g.runFrames(1);
    EXPECT_EQ(events(), Events{"zone exit visitor"});
    // Further frames must bring neither a stay nor a second exit for the destroyed visitor.
    g.runFrames(2);
    EXPECT_EQ(events(), Events{});
}

TEST_F(PhysicsTriggers, DisablingTheTriggerEndsItsContacts) {
    visitor->transform().setPosition({0, 0, 0});
    g.runFrames(1);
    events();
    zone->setEnabled(false);
    // The zone's object stays active, so its other components hear the exit too.
    EXPECT_EQ(events(), (Events{"zone exit visitor", "visitor exit zone"}));
    g.runFrames(2);
    EXPECT_EQ(events(), Events{});
}

TEST_F(PhysicsTriggers, DeactivatingOrDestroyingTheTriggerTellsTheOneInside) {
    visitor->transform().setPosition({0, 0, 0});
    g.runFrames(1);
    events();
    // The mirror of the visitor's case: the inactive zone hears nothing, and the visitor is told
    // at once, before another frame runs.
    zone->object().setActive(false);
    EXPECT_EQ(events(), Events{"visitor exit zone"});
    zone->object().setActive(true);
    g.runFrames(1);
    EXPECT_EQ(events(), (Events{"zone enter visitor", "visitor enter zone"}));
    destroy(&zone->object());
    g.runFrames(1);
    EXPECT_EQ(events(), Events{"visitor exit zone"});
    g.runFrames(2);
    EXPECT_EQ(events(), Events{});
}

TEST_F(PhysicsTriggers, SceneryNeverTriggersScenery) {
    // A still trigger overlapping a still wall: nothing moves, nothing reports.
    box("wall", {0.5f, 0, 0}, {1, 4, 4})->object().addComponent<ContactLog>();
    g.runFrames(3);
    EXPECT_EQ(events(), Events{});
}

TEST_F(PhysicsTriggers, TheCharacterMoverTouchesTriggers) {
    box("floor", {0, -1.5f, 0}, {20, 1, 20});
    CharacterMover* m = walker({0, -1, -4});
    m->object().addComponent<ContactLog>();
    // Looks at gEvents directly because events() would empty it. Stopping at the first event keeps
    // stays out of the log. The zone's face at z -1 is 3 units from the start, 15 moves of 0.2, so
    // 40 tries are ample.
    for (int i = 0; i < 40 && gEvents.empty(); ++i) {
        m->move({0, -0.1f, 0.2f});
        g.runFrames(1);
    }
    EXPECT_EQ(events(), (Events{"zone enter walker", "walker enter zone"}));
}

// The engine goes away mid-contact, children under bodies and walkers included:
// nothing is told, nothing is touched after it is gone.
TEST(PhysicsTeardown, EngineEndsWithBodiesTriggersAndChildrenInPlace) {
    gEvents.clear();
    {
        // Scoped so that the game is destroyed at the closing brace, before the log is checked.
        TestGame g{1, 50.0};
        BoxCollider* zone = box("zone", {0, 0, 0}, {4, 4, 4});
        zone->setTrigger(true);
        zone->object().addComponent<ContactLog>();
        Rigidbody* crate = body("crate", {0, 0, 0}, 0.5f);
        crate->setUseGravity(false);
        BoxCollider* handle = box("handle", {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
        handle->transform().setParent(&crate->transform());
        CharacterMover* m = walker({1, -1, 0});
        box("hat", {1, 1.2f, 0}, {0.3f, 0.3f, 0.3f})->transform().setParent(&m->transform());
        // Crate, handle, walker and hat each touch the zone: four enters in the first frame and
        // four stays in each of the next two make 12 lines. An exit sent during teardown would
        // raise that count.
        g.runFrames(3);
    }
    // Contacts of one trigger come in the order the others were made.
    ASSERT_EQ(gEvents.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(gEvents.begin(), gEvents.begin() + 4),
              (std::vector<std::string>{"zone enter crate", "zone enter handle", "zone enter walker",
                                        "zone enter hat"}));
}

}  // namespace
