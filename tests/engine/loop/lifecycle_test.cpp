#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/sequences/sequence.h"
#include "engine/time/time.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

std::vector<std::string> gEvents;

class Recorder : public Component {
    FPS_COMPONENT(Recorder)
public:
    std::string id = "?";
    std::function<void(Recorder&)> onUpdate;
    Recorder() { field("id", id); }
    void awake() override { gEvents.push_back(id + ".awake"); }
    void onEnable() override { gEvents.push_back(id + ".onEnable"); }
    void start() override { gEvents.push_back(id + ".start"); }
    void update() override {
        gEvents.push_back(id + ".update");
        if (onUpdate) onUpdate(*this);
    }
    void onDisable() override { gEvents.push_back(id + ".onDisable"); }
    void onDestroy() override { gEvents.push_back(id + ".onDestroy"); }
};

// Built as a template so the id is set before the component wakes.
Recorder* addRecorder(const std::string& id) {
    Recorder* made = nullptr;
    instantiate(Template(id, [&](SceneObject& root) {
        made = root.addComponent<Recorder>();
        made->id = id;
    }));
    return made;
}

}  // namespace

TEST(EngineLifecycle, OrderIncludingObjectsMadeAndDestroyedDuringUpdate) {
    TestGame g;
    gEvents.clear();
    // Template members wake after the whole tree exists, with the builder's values.
    Template t("a", [](SceneObject& root) { root.addComponent<Recorder>()->id = "a"; });
    instantiate(t);
    auto* b = addRecorder("b");
    b->onUpdate = [](Recorder& self) {
        if (Time::frameCount() == 1) addRecorder("c");
        if (Time::frameCount() == 2) destroy(&self.object());
    };
    g.runFrames(3);
    // c is made during frame 1's update: its start waits for frame 2 and comes
    // before any update of that frame; b's destroy hooks run at the end of frame 2.
    std::vector<std::string> want = {"a.awake", "a.onEnable", "b.awake", "b.onEnable",
            "a.start", "b.start", "a.update", "b.update", "c.awake", "c.onEnable",
            "c.start", "a.update", "b.update", "c.update", "b.onDisable", "b.onDestroy",
            "a.update", "c.update"};
    EXPECT_EQ(gEvents, want);
}

TEST(EngineLifecycle, ReferenceReadsEmptyAtOnceAfterDestroy) {
    TestGame g;
    auto* r = addRecorder("x");
    Ref<Recorder> ref(r);
    Ref<SceneObject> obj(&r->object());
    ASSERT_TRUE(ref);
    destroy(&r->object());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(obj);
    EXPECT_THROW((void)ref->id, MissingReference);
    g.runFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g.scene().find("x"), nullptr);
}

namespace {
class Seq : public Component {
    FPS_COMPONENT(Seq)
public:
    int steps = 0;
    Sequence run() {
        for (;;) {
            ++steps;
            co_await seconds(1);
        }
    }
    Sequence real() {
        for (;;) {
            ++steps;
            co_await realSeconds(1);
        }
    }
};
}  // namespace

TEST(EngineSequences, EndOnDeactivateAndStayEndedAfterReactivation) {
    TestGame g;
    auto* s = createObject("s")->addComponent<Seq>();
    s->startSequence(s->run());
    EXPECT_EQ(s->steps, 1);
    g.runFor(2.05);
    EXPECT_EQ(s->steps, 3);
    s->object().setActive(false);
    s->object().setActive(true);
    g.runFor(3);
    EXPECT_EQ(s->steps, 3);
}

TEST(EngineSequences, GameTimeWaitsFreezeAtScaleZeroRealTimeGoesOn) {
    TestGame g;
    auto* a = createObject("a")->addComponent<Seq>();
    auto* b = createObject("b")->addComponent<Seq>();
    a->startSequence(a->run());
    b->startSequence(b->real());
    Time::setTimeScale(0);
    g.runFor(3.05);
    EXPECT_EQ(a->steps, 1);
    EXPECT_EQ(b->steps, 4);
}
