/*
 * Checks when sequences, which are coroutines owned by a component, start, wait, resume and end.
 * Each test builds a fresh game, starts sequences on a component, steps frames, then compares a
 * step count or a journal of lines with what it expects. The first step runs inside the start
 * call, so it is logged at frame 0 before the game has advanced. Expected frame numbers rest on 60
 * frames per second of real time, with game time scaled on top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/sequencescheduler.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/sequences/sequence.h"
#include "engine/time/time.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;
using Journal = std::vector<std::string>;

namespace {

// Writes a line when it goes out of scope: shows when a sequence's frame is destroyed.
struct ScopeNote {
    // Not owned. The frame that holds the note must be destroyed while this journal still exists,
    // or the destructor writes through a dangling pointer.
    Journal* journal;
    std::string text;
    ~ScopeNote() { journal->push_back(text); }
};

class Seq : public Component {
    FPS_COMPONENT(Seq)
public:
    // Counted before each wait, so it reads 1 as soon as the sequence has started and goes up by
    // one per finished wait.
    int steps = 0;
    Journal journal;

    Journal* lastWords = nullptr;  // gets the journal in onDestroy, before the component is freed

    void onDestroy() override {
        // Pushed before the copy below, so the copy also shows where onDestroy fell among the
        // other lines.
        journal.push_back("onDestroy");
        if (lastWords) *lastWords = journal;
    }

    Sequence run() {
        for (;;) {
            ++steps;
            co_await seconds(1);
        }
    }
    // The same loop as run(), but waiting on real time, so the time scale has no hold on it.
    Sequence real() {
        for (;;) {
            ++steps;
            co_await realSeconds(1);
        }
    }
    // The name is taken by value so that the coroutine's frame keeps its own copy; a reference to
    // the caller's temporary string would dangle after the first wait.
    Sequence counted(std::string name, double wait) {
        for (;;) {
            journal.push_back(name + "@" + std::to_string(Time::frameCount()));
            co_await seconds(wait);
        }
    }
    // A "gone" line without an "ends" line before it means the frame was destroyed while it
    // waited, not that the body ran to its end.
    Sequence inner(std::string name) {
        ScopeNote note{&journal, name + " gone"};
        journal.push_back(name + " begins");
        co_await seconds(1);
        journal.push_back(name + " ends");
    }
    Sequence outer() {
        ScopeNote note{&journal, "outer gone"};
        journal.push_back("outer begins");
        co_await inner("first");
        journal.push_back("outer between");
        co_await inner("second");
        journal.push_back("outer ends");
    }
    Sequence destroysItself() {
        ScopeNote note{&journal, "frame gone"};
        co_await nextFrame();
        journal.push_back("before destroy");
        // The object outlives this call: the step goes on to the next wait, and the frame is
        // destroyed there.
        destroy(&object());
        journal.push_back("rest of the step");
        co_await nextFrame();
        journal.push_back("after destroy");
    }
    Sequence kinds(std::function<bool()> ready) {
        journal.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await nextFrame();
        journal.push_back("next@" + std::to_string(Time::frameCount()));
        co_await endOfFrame();
        journal.push_back("endOfFrame@" + std::to_string(Time::frameCount()));
        co_await until(ready);
        journal.push_back("until@" + std::to_string(Time::frameCount()));
    }
    void lateUpdate() override {
        if (noteLate) journal.push_back("lateUpdate@" + std::to_string(Time::frameCount()));
    }
    bool noteLate = false;
};

Seq* makeSeq(const std::string& name = "s") { return createObject(name)->addComponent<Seq>(); }

}  // namespace

TEST(EngineSequences, EndOnDeactivateAndStayEndedAfterReactivation) {
    TestGame g;
    auto* s = makeSeq();
    s->startSequence(s->run());
    EXPECT_EQ(s->steps, 1);
    // Steps fall at 0, 1 and 2 seconds, which makes 3. The extra 0.05 keeps the last one clear of
    // the edge.
    g.runFor(2.05);
    EXPECT_EQ(s->steps, 3);
    s->object().setActive(false);
    // No frame has run since the deactivation, so the sequence has to be gone by the time
    // setActive returns.
    EXPECT_EQ(g.engine().sequences().countOwnedBy(s), 0);
    s->object().setActive(true);
    g.runFor(3);
    EXPECT_EQ(s->steps, 3);
}

TEST(EngineSequences, DeactivatingAnAncestorEndsThemToo) {
    TestGame g;
    SceneObject* root = createObject("root");
    auto* s = createObject("child", &root->transform())->addComponent<Seq>();
    s->startSequence(s->run());
    root->setActive(false);
    // Switched off and on with no frame between: ending sequences on a later frame would miss the
    // change and let this one live on.
    root->setActive(true);
    g.runFor(2);
    EXPECT_EQ(s->steps, 1);
}

TEST(EngineSequences, DisablingTheComponentAloneLetsThemRun) {
    TestGame g;
    auto* s = makeSeq();
    s->startSequence(s->run());
    s->setEnabled(false);
    g.runFor(1.05);
    EXPECT_EQ(s->steps, 2);
}

TEST(EngineSequences, AnInactiveObjectStartsNoneAndSaysSo) {
    TestGame g;
    auto* s = makeSeq("sleeper");
    s->object().setActive(false);
    EXPECT_FALSE(s->startSequence(s->run()));
    // Calling run() only creates the coroutine. Its body waits for the start, so a refused start
    // leaves no step behind.
    EXPECT_EQ(s->steps, 0);
    EXPECT_TRUE(g.log().contains("'sleeper'"));
}

TEST(EngineSequences, GameTimeWaitsFreezeAtScaleZeroRealTimeGoesOn) {
    TestGame g;
    auto* a = makeSeq("a");
    auto* b = makeSeq("b");
    a->startSequence(a->run());
    b->startSequence(b->real());
    Time::setTimeScale(0);
    g.runFor(3.05);
    // Over 3.05 real seconds the scaled clock stands still, so a keeps its first step, while b
    // steps at 0, 1, 2 and 3 seconds.
    EXPECT_EQ(a->steps, 1);
    EXPECT_EQ(b->steps, 4);
    // The frozen wait picks up where it stood: a whole second still to go.
    Time::setTimeScale(1);
    // 0.9 seconds isn't enough, but 0.9 + 0.2 = 1.1 is, so none of the frozen time counted towards
    // the wait.
    g.runFor(0.9);
    EXPECT_EQ(a->steps, 1);
    g.runFor(0.2);
    EXPECT_EQ(a->steps, 2);
}

TEST(EngineSequences, SummedFrameTimesThatFallAHairShortStillWake) {
    // 15 frames of 1/60 s at double speed make half a second, give or take a rounding.
    TestGame g;
    Time::setTimeScale(2);
    auto* s = makeSeq();
    s->startSequence(s->counted("tick", 0.5));
    g.runFrames(15);
    EXPECT_EQ(s->journal, (Journal{"tick@0", "tick@15"}));
}

TEST(EngineSequences, SequencesResumeInTheOrderTheyStarted) {
    TestGame g;
    auto* s = makeSeq();
    s->startSequence(s->counted("a", 0.5));
    s->startSequence(s->counted("b", 0.5));
    // Half a second is 30 frames, so both waits end in frame 30 and only the start order decides
    // which line comes first.
    g.runFor(0.51);
    EXPECT_EQ(s->journal, (Journal{"a@0", "b@0", "a@30", "b@30"}));
}

TEST(EngineSequences, EachWaitKindResumesAtItsMomentInTheFrame) {
    TestGame g;
    bool ready = false;
    auto* s = makeSeq();
    s->noteLate = true;
    s->startSequence(s->kinds([&] { return ready; }));
    g.runFrames(3);
    ready = true;
    g.runFrames(1);
    // Started outside a frame: next frame is frame 1; the end-of-frame wait
    // resumes after that frame's lateUpdate; until is asked from the next frame on.
    Journal want = {"begin@0",      "next@1",       "lateUpdate@1", "endOfFrame@1",
                    "lateUpdate@2", "lateUpdate@3", "until@4",      "lateUpdate@4"};
    EXPECT_EQ(s->journal, want);
}

TEST(EngineSequences, NestedSequencesRunInsideOutAndEndWithTheirParent) {
    TestGame g;
    auto* s = makeSeq();
    s->startSequence(s->outer());
    g.runFor(2.05);
    Journal want = {"outer begins",  "first begins", "first ends",  "first gone", "outer between",
                    "second begins", "second ends",  "second gone", "outer ends", "outer gone"};
    EXPECT_EQ(s->journal, want);

    // Stopped while the child waits: both frames go, innermost first.
    s->journal.clear();
    SequenceHandle h = s->startSequence(s->outer());
    g.runFor(0.5);
    s->stopSequence(h);
    EXPECT_EQ(s->journal, (Journal{"outer begins", "first begins", "first gone", "outer gone"}));
    g.runFor(2);
    EXPECT_EQ(s->journal.size(), 4u);
}

TEST(EngineSequences, StopOneLeavesTheOthersAndStopAllEndsEvery) {
    TestGame g;
    auto* s = makeSeq();
    auto* other = makeSeq("other");
    SequenceHandle a = s->startSequence(s->counted("a", 0.5));
    SequenceHandle b = s->startSequence(s->counted("b", 0.5));
    other->startSequence(other->counted("o", 0.5));
    // Stopped before any frame runs, so a leaves just the line from its start.
    s->stopSequence(a);
    EXPECT_FALSE(g.engine().sequences().isRunning(a));
    EXPECT_TRUE(g.engine().sequences().isRunning(b));
    g.runFor(0.51);
    EXPECT_EQ(s->journal, (Journal{"a@0", "b@0", "b@30"}));
    s->stopAllSequences();
    g.runFor(1);
    EXPECT_EQ(s->journal.size(), 3u);
    EXPECT_EQ(g.engine().sequences().countOwnedBy(s), 0);
    // Another component's sequences are its own.
    EXPECT_EQ(other->journal, (Journal{"o@0", "o@30", "o@60", "o@90"}));
    // A stale handle stops nothing new.
    SequenceHandle c = s->startSequence(s->counted("c", 0.5));
    // The handle a belongs to a sequence that has ended; it must not match c, which started later
    // on the same component.
    s->stopSequence(a);
    EXPECT_TRUE(g.engine().sequences().isRunning(c));
}

TEST(EngineSequences, ASequenceThatDestroysItsOwnObjectEndsAtItsNextWait) {
    TestGame g;
    auto* s = makeSeq();
    Journal seen;
    s->lastWords = &seen;
    s->startSequence(s->destroysItself());
    g.runFrames(4);
    // The step finishes, its frame goes before the component's onDestroy, and nothing after the wait runs.
    EXPECT_EQ(seen, (Journal{"before destroy", "rest of the step", "frame gone", "onDestroy"}));
    EXPECT_EQ(g.scene().find("s"), nullptr);
}

namespace {
class Faulty : public Component {
    FPS_COMPONENT(Faulty)
public:
    // Carries the name "door" but is never given a target, so using it throws an error that names
    // the field.
    Ref<SceneObject> door{"door"};
    int tries = 0;
    Sequence openDoor() {
        for (;;) {
            co_await nextFrame();
            ++tries;
            door->setActive(true);  // never set
        }
    }
};
}  // namespace

TEST(EngineSequences, AnErrorInAStepEndsThatSequenceLogsOnceAndTheGameGoesOn) {
    TestGame g;
    auto* f = createObject("gate")->addComponent<Faulty>();
    f->startSequence(f->openDoor());
    f->startSequence(f->openDoor());
    auto* s = makeSeq();
    s->startSequence(s->run());
    g.runFor(1.05);
    // Each of the two sequences counts its try before the throw and never resumes. Both fail in
    // the same way, yet the log takes a single error.
    EXPECT_EQ(f->tries, 2);
    EXPECT_EQ(g.engine().sequences().countOwnedBy(f), 0);
    EXPECT_EQ(g.log().errorCount(), 1);
    EXPECT_TRUE(g.log().contains("'door'"));
    EXPECT_EQ(s->steps, 2);
}

TEST(EngineSequences, AStartFromInsideAWaitConditionDisturbsNoOtherSequence) {
    TestGame g;
    auto* s = makeSeq();
    // Finishes in frame 2's pass, before the condition below is asked in it.
    auto quick = [](Seq* self) -> Sequence {
        // self is a parameter, so it is copied into the coroutine's frame; a capture would live in
        // the lambda object instead and depend on its lifetime.
        co_await nextFrame();
        co_await nextFrame();
        self->journal.push_back("quick done");
    };
    s->startSequence(quick(s));
    bool started = false;
    // The condition starts a sequence while the scheduler is in the middle of its pass. The flag
    // limits that to one start, and the 10 second wait keeps "late" to one line. Its first step
    // runs within the start call, so "late@2" comes before "until@2".
    s->startSequence(s->kinds([&] {
        if (!started) {
            started = true;
            s->startSequence(s->counted("late", 10));
        }
        return true;
    }));
    auto* watcher = makeSeq("watcher");
    // A wait of 0 resumes once per frame, so a skipped or doubled step would show as a gap or a
    // repeat in the frame numbers.
    watcher->startSequence(watcher->counted("w", 0));
    g.runFrames(3);
    EXPECT_TRUE(started);
    EXPECT_EQ(watcher->journal, (Journal{"w@0", "w@1", "w@2", "w@3"}));
    Journal want = {"begin@0", "next@1", "endOfFrame@1", "quick done", "late@2", "until@2"};
    EXPECT_EQ(s->journal, want);
}

namespace {
Sequence waitsThenMarks(bool& marked) {
    co_await seconds(1);
    marked = true;
}
}  // namespace

// Resumed by hand rather than started by a component, a sequence's wait could
// never end: it fails with an error instead of stopping there silently.
TEST(EngineSequences, AWaitOutsideAnySchedulerFailsLoudly) {
    for (bool withEngine : {false, true}) {
        std::unique_ptr<TestGame> g;
        if (withEngine) g = std::make_unique<TestGame>();
        bool marked = false;
        Sequence s = waitsThenMarks(marked);
        // Runs the body from its beginning to the wait, which throws. The promise stores the
        // exception, and the coroutine counts as done.
        s.handle().resume();
        ASSERT_TRUE(s.handle().done()) << withEngine;
        ASSERT_TRUE(s.handle().promise().error) << withEngine;
        try {
            std::rethrow_exception(s.handle().promise().error);
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("outside any scheduler"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(marked);
        // Only the round with a game has a log to look at; the round without one checks that the
        // failure needs no engine.
        if (g) {
            EXPECT_EQ(g->log().errorCount(), 1);
            EXPECT_TRUE(g->log().contains("a sequence waited outside any scheduler"));
        }
    }
}
