/*
 * Tests calling a component's operations by name, either at once through messages or later through
 * timed invocations. Components register named operations in their constructors. A send looks for
 * that name on one object, up its parents or down its tree, while an invocation waits in game time
 * until its owner's operation is due. Listeners write what they hear into one shared journal, and
 * guns count their shots, so the tests can tell who answered, in what order and when.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/messages/messagerelay.h"
#include "engine/messages/messages.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/time/time.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;
using Journal = std::vector<std::string>;

namespace {

// Shared by all listeners and kept between tests, so the fixture clears it before building its
// tree.
Journal gHeard;

// Answers "Hit" by writing down who heard it and with what.
class Listener : public Component {
    FPS_COMPONENT(Listener)
public:
    // Runs after the entry is written, so a listener that throws or destroys something here is
    // still on record as having heard.
    std::function<void()> alsoDo;
    Listener() {
        operation("Hit", [this](const Value& v) {
            gHeard.push_back(name() + ":" + v.asString());
            if (alsoDo) alsoDo();
        });
    }
};

// root -> mid -> leaf, and root -> side: every object listens.
class EngineMessages : public ::testing::Test {
protected:
    EngineMessages() {
        gHeard.clear();
        root = make("root", nullptr);
        mid = make("mid", root);
        leaf = make("leaf", mid);
        side = make("side", root);
    }
    SceneObject* make(const std::string& n, SceneObject* parent) {
        SceneObject* o = createObject(n, parent ? &parent->transform() : nullptr);
        o->addComponent<Listener>();
        return o;
    }
    // Declared first, so the game exists before the constructor body creates objects in it.
    TestGame g;
    SceneObject *root, *mid, *leaf, *side;
};

}  // namespace

TEST_F(EngineMessages, EachKindOfSendReachesOnlyWhatItNames) {
    struct Case {
        const char* what;
        std::function<bool(SceneObject&)> send;
        Journal heard;
    };
    // Each case sends from mid, which has a parent, a child and a sibling, so a message going the
    // wrong way shows up as an extra name.
    std::vector<Case> cases = {
        {"object only", [](SceneObject& o) { return sendMessage(o, "Hit", 1); }, {"mid:1"}},
        {"upwards", [](SceneObject& o) { return sendMessageUpwards(o, "Hit", 2.5f); }, {"mid:2.5", "root:2.5"}},
        {"broadcast", [](SceneObject& o) { return broadcastMessage(o, "Hit", "x"); }, {"mid:x", "leaf:x"}},
    };
    for (const auto& c : cases) {
        gHeard.clear();
        EXPECT_TRUE(c.send(*mid)) << c.what;
        EXPECT_EQ(gHeard, c.heard) << c.what;
    }
    EXPECT_EQ(g.log().errorCount(), 0);
}

TEST_F(EngineMessages, InactiveObjectsHearNothingDisabledComponentsStillAnswer) {
    leaf->setActive(false);
    mid->getComponent<Listener>()->setEnabled(false);
    broadcastMessage(*root, "Hit");
    // Sorted because the order of the listeners is not what this test checks. The message carries
    // no value, so nothing follows the colon.
    std::sort(gHeard.begin(), gHeard.end());
    EXPECT_EQ(gHeard, (Journal{"mid:", "root:", "side:"}));
}

TEST_F(EngineMessages, AMissingReceiverIsLoggedOnlyWhenOneIsExpected) {
    // The option silences only the log; the result still says that nobody answered.
    EXPECT_FALSE(sendMessage(*leaf, "Heal", {}, SendOptions::DontRequireReceiver));
    EXPECT_FALSE(broadcastMessage(*root, "Heal", 3, SendOptions::DontRequireReceiver));
    EXPECT_EQ(g.log().errorCount(), 0);
    EXPECT_FALSE(sendMessageUpwards(*leaf, "Heal", 3));
    EXPECT_EQ(g.log().errorCount(), 1);
    EXPECT_TRUE(g.log().contains("\"Heal\""));
    // Answered somewhere up the chain is answered.
    SceneObject* deaf = createObject("deaf", &mid->transform());
    // deaf has no listener itself, so the answers come from mid and root.
    EXPECT_TRUE(sendMessageUpwards(*deaf, "Hit"));
    EXPECT_EQ(g.log().errorCount(), 1);
}

TEST_F(EngineMessages, AFaultyReceiverIsLoggedUnderItsNameAndTheOthersStillHear) {
    mid->getComponent<Listener>()->alsoDo = [] { throw std::runtime_error("jammed"); };
    // The send still counts as answered, and root hears it after mid has thrown.
    EXPECT_TRUE(sendMessageUpwards(*leaf, "Hit", 4));
    EXPECT_EQ(gHeard, (Journal{"leaf:4", "mid:4", "root:4"}));
    ASSERT_EQ(g.log().errorCount(), 1);
    EXPECT_TRUE(g.log().contains("Listener on 'mid' (message): jammed"));
}

TEST_F(EngineMessages, AReceiverDestroyedByAnEarlierOneIsSkipped) {
    auto* second = mid->addComponent<Listener>();
    // getComponent finds the listener added first, so the first receiver destroys the second
    // before its turn. Had the second heard, there would be two "mid:1" entries.
    mid->getComponent<Listener>()->alsoDo = [second] { destroy(second); };
    sendMessage(*mid, "Hit", 1);
    EXPECT_EQ(gHeard, (Journal{"mid:1"}));
    // A receiver that destroys the tree below it stops the broadcast there.
    gHeard.clear();
    // Destroying mid takes leaf with it, while side, a separate branch, still hears.
    root->getComponent<Listener>()->alsoDo = [this] { destroy(mid); };
    broadcastMessage(*root, "Hit", 2);
    EXPECT_EQ(gHeard, (Journal{"root:2", "side:2"}));
}

// A panel that can only reach its own object hands "Hit" to another one.
TEST_F(EngineMessages, ARelayPassesItsOperationsToItsTargetOnly) {
    SceneObject* panel = createObject("panel");
    auto* relay = panel->addComponent<MessageRelay>();
    relay->target = mid;
    // Registers "Hit" on the panel, which has no listener of its own; the relay passes on only
    // names given this way.
    relay->relay("Hit");
    EXPECT_TRUE(sendMessage(*panel, "Hit", 7));
    EXPECT_EQ(gHeard, (Journal{"mid:7"}));
    EXPECT_EQ(g.log().errorCount(), 0);

    gHeard.clear();
    destroy(mid);
    // Lets the frame end, so mid is really gone before the next send.
    g.frame();
    sendMessage(*panel, "Hit", 8);
    EXPECT_EQ(gHeard, Journal{});
    // With its target gone, the relayed message is reported as an error instead of being dropped
    // silently.
    EXPECT_EQ(g.log().errorCount(), 1);
    EXPECT_TRUE(g.log().contains("\"Hit\""));
}

namespace {

// Counts calls of its "Fire" operation.
class Gun : public Component {
    FPS_COMPONENT(Gun)
public:
    int shots = 0;
    std::vector<double> at;
    std::function<void(Gun&)> onLate;
    Gun() {
        operation("Fire", [this](const Value&) {
            ++shots;
            at.push_back(Time::time());
        });
        // Does nothing; it gives the cancel test a second name that must stay queued when "Fire"
        // is cancelled.
        operation("Reload", [](const Value&) {});
    }
    void lateUpdate() override {
        if (onLate) onLate(*this);
    }
};

}  // namespace

TEST(EngineInvoke, RunsByNameAfterAGameTimeDelay) {
    TestGame g;
    auto* gun = createObject("gun")->addComponent<Gun>();
    gun->invoke("Fire", 0.5f);
    EXPECT_TRUE(gun->isInvoking("Fire"));
    g.runFor(0.45);
    EXPECT_EQ(gun->shots, 0);
    // Brings the total to 0.55 seconds, past the 0.5 delay.
    g.runFor(0.1);
    ASSERT_EQ(gun->shots, 1);
    // Invocations run on frames, so the shot may come up to one frame after its due time.
    EXPECT_NEAR(gun->at[0], 0.5, 1.0 / 60);
    EXPECT_FALSE(gun->isInvoking("Fire"));
    // Game time: a frozen clock holds it.
    Time::setTimeScale(0);
    gun->invoke("Fire", 0.1f);
    g.runFor(1);
    EXPECT_EQ(gun->shots, 1);
    Time::setTimeScale(1);
    // The delay of 0.1 starts to count only now that the clock moves again.
    g.runFor(0.15);
    EXPECT_EQ(gun->shots, 2);
}

TEST(EngineInvoke, EachQueuedInvocationRunsOnItsOwnTime) {
    TestGame g;
    auto* gun = createObject("gun")->addComponent<Gun>();
    gun->invoke("Fire", 0.2f);
    g.runFor(0.1);
    gun->invoke("Fire", 0.2f);
    g.runFor(0.5);
    ASSERT_EQ(gun->shots, 2);
    EXPECT_NEAR(gun->at[0], 0.2, 1.0 / 60);
    // Queued at 0.1 with a delay of 0.2, so due at 0.3. The second call neither replaces nor
    // postpones the first.
    EXPECT_NEAR(gun->at[1], 0.3, 1.0 / 60);
}

TEST(EngineInvoke, RepeatingRunsUntilCancelled) {
    TestGame g;
    auto* gun = createObject("gun")->addComponent<Gun>();
    gun->invokeRepeating("Fire", 0.5f, 0.25f);
    gun->invoke("Reload", 5);
    // The extra 0.01 keeps the shot due at 1.0 from being missed through rounding.
    g.runFor(1.01);  // at 0.5, 0.75, 1.0
    EXPECT_EQ(gun->shots, 3);
    gun->cancelInvoke("Fire");
    EXPECT_FALSE(gun->isInvoking("Fire"));
    EXPECT_TRUE(gun->isInvoking("Reload"));
    g.runFor(1);
    EXPECT_EQ(gun->shots, 3);
    gun->invokeRepeating("Fire", 0, 0.25f);
    // Without a name, this drops all of the gun's invocations. The new repeat had no delay, but no
    // frame has run since, so it never fires.
    gun->cancelInvoke();
    EXPECT_FALSE(gun->isInvoking("Reload"));
    g.runFor(1);
    EXPECT_EQ(gun->shots, 3);
}

TEST(EngineInvoke, AnUnknownNameIsLoggedAndADestroyedOwnerGetsNone) {
    TestGame g;
    auto* gun = createObject("gun")->addComponent<Gun>();
    gun->invoke("Jam", 0.1f);
    // An unregistered name is refused when invoke is called, not when the delay ends.
    EXPECT_FALSE(gun->isInvoking("Jam"));
    EXPECT_TRUE(g.log().contains("'Jam'"));
    // The "Jam" error is already counted, so the later comparison sees only errors caused by the
    // destroyed owner.
    int before = g.log().errorCount();
    gun->invoke("Fire", 0.1f);
    Ref<Gun> ref(gun);
    destroy(&gun->object());
    g.runFor(0.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g.log().errorCount(), before);
}

TEST(EngineInvoke, ANewComponentInAFreedOnesPlaceInheritsNoInvocation) {
    TestGame g;
    SceneObject* holder = createObject("holder");
    auto* old = holder->addComponent<Gun>();
    old->invoke("Fire", 5);
    // Destroyed after this frame's invokes ran, freed at its end.
    old->onLate = [](Gun& self) { destroy(&self); };
    g.runFrames(1);
    // Added straight after the old gun was freed, so it may get the same address. A queue that
    // knew owners only by address would hand it the old shot.
    auto* fresh = holder->addComponent<Gun>();
    // Memory is often reused for the same size; either way the new one owns nothing.
    EXPECT_FALSE(fresh->isInvoking("Fire"));
    // Runs past the five seconds at which the old shot was due.
    g.runFor(6);
    EXPECT_EQ(fresh->shots, 0);
}
