#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/time/time.h"
#include "support/hookrecorder.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::addRecorder;
using testing_support::HookRecorder;
using testing_support::TestGame;
using Journal = std::vector<std::string>;

namespace {

// The journal is static and outlives each test, so the constructor empties it. The game member is
// built before the constructor body runs, so anything recorded while it starts up is dropped too.
class EngineLifecycle : public ::testing::Test {
protected:
    EngineLifecycle() { journal().clear(); }
    static Journal& journal() { return HookRecorder::journal(); }
    TestGame g;
};

// A part with no per-frame hooks, and one made from it that has an update.
class QuietPart : public Component {
    FPS_COMPONENT(QuietPart)
};
class TalkingPart : public QuietPart {
    FPS_COMPONENT(TalkingPart)
public:
    void update() override { HookRecorder::journal().push_back("talking.update"); }
};

Journal updatesOnly(const Journal& all) {
    Journal out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [](const std::string& line) { return line.ends_with(".update"); });
    return out;
}

}  // namespace

TEST_F(EngineLifecycle, PartsWithoutAFrameHookLeaveItsPassAndTheOthersKeepTheirOrder) {
    addRecorder("a");
    createObject("quiet")->addComponent<QuietPart>();
    HookRecorder* b = addRecorder("b");
    createObject("talking")->addComponent<TalkingPart>();
    createObject("quiet too")->addComponent<QuietPart>();
    g.runFrames(2);
    b->setEnabled(false);
    g.runFrames(1);
    b->setEnabled(true);
    addRecorder("c");
    createObject("quiet three")->addComponent<QuietPart>();
    g.runFrames(2);
    Journal want = {"a.update", "b.update",       "talking.update", "a.update", "b.update",       "talking.update",
                    "a.update", "talking.update", "a.update",       "b.update", "talking.update", "c.update",
                    "a.update", "b.update",       "talking.update", "c.update"};
    EXPECT_EQ(updatesOnly(journal()), want);
}

TEST_F(EngineLifecycle, OrderIncludingObjectsMadeAndDestroyedDuringUpdate) {
    // Template members wake after the whole tree exists, with the builder's values.
    Template t("a", [](SceneObject& root) { root.addComponent<HookRecorder>()->id = "a"; });
    instantiate(t);
    auto* b = addRecorder("b");
    b->onUpdate = [](HookRecorder& self) {
        // Comparing with an exact frame number makes each action happen once. The recorder writes
        // its own entry before calling the callback, which is why "b.update" stands before
        // "c.awake" in the expected list.
        if (Time::frameCount() == 1) addRecorder("c");
        if (Time::frameCount() == 2) destroy(&self.object());
    };
    g.runFrames(3);
    // c is made during frame 1's update: its start waits for frame 2 and comes
    // before any update of that frame; b's destroy hooks run at the end of frame 2.
    Journal want = {"a.awake",  "a.onEnable", "b.awake",     "b.onEnable",  "a.start",  "b.start",
                    "a.update", "b.update",   "c.awake",     "c.onEnable",  "c.start",  "a.update",
                    "b.update", "c.update",   "b.onDisable", "b.onDestroy", "a.update", "c.update"};
    EXPECT_EQ(journal(), want);
}

TEST_F(EngineLifecycle, AnObjectDestroyedEarlierInTheFrameGetsNoLaterHooks) {
    auto* a = addRecorder("a");
    auto* b = addRecorder("b");
    // Late hooks add the fixedUpdate and lateUpdate entries, which show where in the frame b falls
    // silent.
    a->recordLateHooks = b->recordLateHooks = true;
    g.runFrames(1);
    journal().clear();
    // a comes first in the frame, so b's update of this frame must not run.
    Ref<SceneObject> victim(&b->object());
    a->onUpdate = [victim](HookRecorder&) {
        // The reference reads empty once b is destroyed, so the second frame does not destroy it
        // again through a stale pointer.
        if (victim) destroy(victim.get());
    };
    g.runFrames(2);
    // b still gets fixedUpdate in the first frame because that phase comes before a's update
    // destroys it. Its final hooks wait until a.lateUpdate is done.
    Journal want = {"a.fixedUpdate", "b.fixedUpdate", "a.update", "a.lateUpdate", "b.onDisable",
                    "b.onDestroy",   "a.fixedUpdate", "a.update", "a.lateUpdate"};
    EXPECT_EQ(journal(), want);
}

TEST_F(EngineLifecycle, AComponentDestroyingItsOwnObjectFinishesItsHookThenStops) {
    auto* a = addRecorder("a");
    a->recordLateHooks = true;
    g.runFrames(1);
    journal().clear();
    bool aliveAfterwards = true;
    a->onUpdate = [&](HookRecorder& self) {
        destroy(&self.object());
        // The object counts as dead as soon as destroy returns, although its memory stays until
        // the frame ends.
        aliveAfterwards = self.alive();
        self.id = "a";  // still safe to touch itself until the frame ends
    };
    g.runFrames(2);
    EXPECT_FALSE(aliveAfterwards);
    // There is no a.lateUpdate, not even in the frame of the destruction, and the second frame
    // adds nothing.
    EXPECT_EQ(journal(), (Journal{"a.fixedUpdate", "a.update", "a.onDisable", "a.onDestroy"}));
    EXPECT_EQ(g.scene().liveObjectCount(), 0);
}

TEST_F(EngineLifecycle, DestroyingOneComponentLeavesItsObjectAndSiblings) {
    auto* a = addRecorder("a");
    auto* sibling = a->object().addComponent<HookRecorder>();
    sibling->id = "s";  // added outside a build: it woke under the default id
    g.runFrames(1);
    journal().clear();
    destroy(a);
    // The lookup skips a at once, though a was added first and would otherwise be the match. Going
    // through a is possible here only because no frame has ended since the destroy.
    EXPECT_EQ(a->object().getComponent<HookRecorder>(), sibling);
    g.runFrames(1);
    EXPECT_EQ(journal(), (Journal{"s.update", "a.onDisable", "a.onDestroy"}));
    // By now a has been freed, so the object is reached through the sibling.
    EXPECT_EQ(sibling->object().components().size(), 1u);
}

TEST_F(EngineLifecycle, DeactivatingAParentDisablesItsActiveChildrenOnly) {
    auto* parent = addRecorder("p");
    auto* child = addRecorder("c", &parent->object().transform());
    // The last argument creates z inactive, so it has no awake entry until it is activated itself.
    auto* sleeper = addRecorder("z", &parent->object().transform(), false);
    g.runFrames(1);
    journal().clear();

    parent->object().setActive(false);
    EXPECT_FALSE(child->object().activeInHierarchy());
    // The child's own flag stays set while its parent is off, which is how it knows to come back
    // with the parent.
    EXPECT_TRUE(child->object().activeSelf());
    g.runFrames(1);  // nobody in the tree updates
    parent->object().setActive(true);
    g.runFrames(1);
    // The child that was never active has never woken; its own activation wakes it.
    sleeper->object().setActive(true);
    g.runFrames(1);
    // Enabling again repeats neither awake nor start for p and c. z gets both in one go, with its
    // start ahead of that frame's updates.
    Journal want = {"p.onDisable", "c.onDisable", "p.onEnable", "c.onEnable", "p.update", "c.update",
                    "z.awake",     "z.onEnable",  "z.start",    "p.update",   "c.update", "z.update"};
    EXPECT_EQ(journal(), want);
}

// A component woken but disabled or inactive waits to start for as long as
// it takes; those that become due in one frame start in creation order,
// whatever order they were enabled and activated in.
TEST_F(EngineLifecycle, ComponentsWaitingToStartStartInCreationOrderOnceDue) {
    auto* a = addRecorder("a");
    addRecorder("b");
    auto* c = addRecorder("c");
    a->setEnabled(false);
    c->object().setActive(false);
    g.runFrames(3);
    journal().clear();
    c->object().setActive(true);
    a->setEnabled(true);
    g.runFrames(1);
    EXPECT_EQ(journal(),
              (Journal{"c.onEnable", "a.onEnable", "a.start", "c.start", "a.update", "b.update", "c.update"}));
}

TEST_F(EngineLifecycle, MovingUnderAnInactiveParentDisablesAndBackEnables) {
    auto* hidden = addRecorder("h", nullptr, false);
    auto* mover = addRecorder("m");
    journal().clear();
    mover->transform().setParent(&hidden->transform());
    mover->transform().setParent(nullptr);
    // No frame has run, so both hooks fire inside the setParent calls. h was never active and
    // leaves no entries.
    EXPECT_EQ(journal(), (Journal{"m.onDisable", "m.onEnable"}));
}

TEST_F(EngineLifecycle, DestroyingAParentRunsEveryDescendantsFinalHooksOnce) {
    auto* top = addRecorder("top");
    auto* mid = addRecorder("mid", &top->transform());
    auto* leaf = addRecorder("leaf", &mid->transform());
    g.runFrames(1);
    journal().clear();
    top->recordFrameHooks = mid->recordFrameHooks = leaf->recordFrameHooks = false;
    // The leaf, then its grandparent: the leaf is in both trees.
    destroy(&leaf->object());
    destroy(&top->object());
    g.runFrames(1);
    for (const char* id : {"top", "mid", "leaf"}) {
        // Entries are counted rather than compared in order, since the point is that being
        // destroyed twice, directly and through top, gives one set of final hooks.
        EXPECT_EQ(std::count(journal().begin(), journal().end(), std::string(id) + ".onDestroy"), 1) << id;
        EXPECT_EQ(std::count(journal().begin(), journal().end(), std::string(id) + ".onDisable"), 1) << id;
    }
    EXPECT_EQ(g.scene().liveObjectCount(), 0);
    EXPECT_TRUE(g.scene().objects().empty());
}

TEST_F(EngineLifecycle, ObjectsDestroyedByAFinalHookGetTheirOwnHooks) {
    auto* first = addRecorder("first");
    auto* second = addRecorder("second");
    auto* third = addRecorder("third");
    // This destroys the component, not its object, unlike the call in first's hook below.
    second->onDestroyed = [third](HookRecorder&) { destroy(third); };
    // An object made by a final hook under the dying object dies with it.
    first->onDestroyed = [second](HookRecorder& self) {
        destroy(&second->object());
        // The orphan never appears in the expected list: made under a dying parent, it does not
        // even wake.
        addRecorder("orphan", &self.transform());
    };
    g.runFrames(1);
    journal().clear();
    first->recordFrameHooks = second->recordFrameHooks = third->recordFrameHooks = false;
    destroy(&first->object());
    g.runFrames(1);
    // The whole chain finishes within one frame end: first's hook dooms second, whose hook dooms
    // third.
    Journal want = {"first.onDisable",  "first.onDestroy", "second.onDisable",
                    "second.onDestroy", "third.onDisable", "third.onDestroy"};
    EXPECT_EQ(journal(), want);
    // Only the component of "third" went, so only its object stays, bare.
    ASSERT_EQ(g.scene().objects().size(), 1u);
    EXPECT_EQ(g.scene().objects()[0]->name, "third");
    EXPECT_TRUE(g.scene().objects()[0]->components().empty());
}

namespace {
class Broken : public Component {
    FPS_COMPONENT(Broken)
public:
    // The text given to the reference is the name the test later looks for in the logged error.
    Ref<SceneObject> target{"target"};
    int updates = 0;
    void update() override {
        // Counted before the throw, so the total shows how often update was called, not how often
        // it succeeded.
        ++updates;
        target->setActive(false);  // never set: throws every frame
    }
};
}  // namespace

TEST_F(EngineLifecycle, AMissingReferenceInUpdateIsLoggedOnceAndTheGameGoesOn) {
    auto* broken = createObject("crate")->addComponent<Broken>();
    auto* fine = addRecorder("fine");
    g.runFrames(5);
    EXPECT_EQ(broken->updates, 5);
    // fine was created after broken, so it updates behind the throwing component in each of the
    // five frames.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "fine.update"), 5);
    // Five throws give one log entry. The assertion also guards the back() call below, which needs
    // at least one line.
    ASSERT_EQ(g.log().errorCount(), 1);
    const std::string& line = g.log().lines().back().text;
    EXPECT_NE(line.find("Broken on 'crate' (update)"), std::string::npos) << line;
    EXPECT_NE(line.find("'target'"), std::string::npos) << line;
    (void)fine;
}

TEST_F(EngineLifecycle, AnErrorThatIsNotAnExceptionIsCaughtToo) {
    auto* r = addRecorder("r");
    // An int does not derive from std::exception, so only a catch-all handler can stop it.
    r->onUpdate = [](HookRecorder&) { throw 42; };
    g.runFrames(3);
    EXPECT_EQ(g.log().errorCount(), 1);
}

namespace {
class Tunable : public Component {
    FPS_COMPONENT(Tunable)
public:
    int count = 1;
    float speed = 2.5f;
    std::string label = "plain";
    int countAtAwake = -1;
    static const FieldTable& publishedFields() {
        static const FieldTable table = publish<Tunable>({
            FPS_FIELD(Tunable, count),
            FPS_FIELD(Tunable, speed),
            FPS_FIELD(Tunable, label),
        });
        return table;
    }
    void awake() override { countAtAwake = count; }
};
}  // namespace

TEST_F(EngineLifecycle, OutsideFieldValuesLandBeforeAwakeOverTheBuildersValues) {
    // Each entry names a component type, a field and a value as text. They are set before anything
    // is built. "fast" is no number and "colour" is not a registered field, so those two must
    // fail.
    g.engine().fieldOverrides() = {{"Tunable", "count", "7"},
                                   {"Tunable", "label", "from the command line"},
                                   {"Tunable", "speed", "fast"},
                                   {"Tunable", "colour", "red"}};
    Tunable* built = nullptr;
    Tunable* asleep = nullptr;
    instantiate(Template("rig", [&](SceneObject& root) {
        built = root.addComponent<Tunable>();
        built->count = 3;  // the scene author's value
        SceneObject* off = createObject("off", &root.transform());
        // Switched off before the component is added, so that component never wakes.
        off->setActive(false);
        asleep = off->addComponent<Tunable>();
    }));
    // Built without a template, where the component wakes while being added, so the override has
    // to land inside addComponent.
    auto* loose = createObject("loose")->addComponent<Tunable>();
    EXPECT_EQ(built->countAtAwake, 7);
    EXPECT_EQ(built->label, "from the command line");
    EXPECT_EQ(asleep->count, 7);  // never woke, still set
    EXPECT_EQ(asleep->countAtAwake, -1);
    EXPECT_EQ(loose->countAtAwake, 7);
    // A value that does not fit leaves the field alone; each bad override is said once.
    EXPECT_FLOAT_EQ(built->speed, 2.5f);
    // Three Tunable components each meet both bad overrides, yet six failures give only two
    // errors.
    EXPECT_EQ(g.log().errorCount(), 2);
    EXPECT_EQ(g.log().count("Tunable.speed"), 1);
    EXPECT_EQ(g.log().count("Tunable.colour"), 1);
}

TEST(EngineRunning, EachEngineRunsItsOwnFramesAndTeardownInAnyOrder) {
    auto first = std::make_unique<TestGame>(5);
    auto* inFirst = first->engine().scene().createObject("x")->addComponent<HookRecorder>();
    double seenTime = -1;
    inFirst->onUpdate = [&](HookRecorder&) { seenTime = Time::time(); };
    auto second = std::make_unique<TestGame>(6);
    // The engine made last is the running one.
    ASSERT_EQ(Engine::running(), &second->engine());
    // The older engine's hooks reach the older engine's clocks.
    first->runFrames(30);
    // Thirty frames of 1/60 second make 0.5. The second engine has run no frames, so reading its
    // clock would give a different time.
    EXPECT_NEAR(seenTime, 0.5, 1e-4);
    // Running the older engine's frames switches engines only for their duration.
    EXPECT_EQ(Engine::running(), &second->engine());
    first.reset();
    EXPECT_EQ(Engine::running(), &second->engine());
    second.reset();
    EXPECT_EQ(Engine::running(), nullptr);
}
