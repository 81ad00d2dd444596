#include "engine/animation/clipplayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

ClipPlayer* makePlayer(TestGame& g) {
    auto* p = g.scene().createObject("gun")->addComponent<ClipPlayer>();
    return p;
}

}  // namespace

// At 60 frames a second the clip is over on the first frame that reaches
// length / speed (1.2 / 1.1 = 65.45 frames: frame 66), never a frame late.
TEST(AnimClipPlayer, LengthAndSpeedDecideWhenTheClipEnds) {
    struct Case {
        float length, speed;
        int framesToEnd;
    };
    const Case cases[] = {{0.5f, 1.0f, 30}, {0.5f, 2.0f, 15}, {0.5f, 0.5f, 60}, {1.2f, 1.1f, 66}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " speed " << c.speed);
        TestGame g;
        ClipPlayer* p = makePlayer(g);
        p->addClip({"fire", c.length, c.speed});
        ASSERT_TRUE(p->play("fire"));
        g.runFrames(c.framesToEnd - 1);
        EXPECT_TRUE(p->isPlaying());
        EXPECT_TRUE(p->isPlaying("fire"));
        g.frame();
        EXPECT_FALSE(p->isPlaying());
        EXPECT_FALSE(p->isPlaying("fire"));
    }
}

TEST(AnimClipPlayer, TimeScaleZeroHoldsTheClip) {
    TestGame g;
    ClipPlayer* p = makePlayer(g);
    p->addClip({"reload", 0.5f});
    p->play("reload");
    g.runFrames(10);
    Time::setTimeScale(0);
    g.runFrames(300);
    EXPECT_TRUE(p->isPlaying());
    Time::setTimeScale(1);
    g.runFrames(19);
    EXPECT_TRUE(p->isPlaying());
    g.frame();
    EXPECT_FALSE(p->isPlaying());
}

TEST(AnimClipPlayer, PlayRestartsAndLeavesOtherClipsRunning) {
    TestGame g;
    ClipPlayer* p = makePlayer(g);
    p->addClip({"fire", 0.5f});
    p->addClip({"fireAim", 1.0f});
    p->play("fire");
    p->play("fireAim");
    g.runFrames(20);
    p->play("fire");  // restarts: 30 more frames from here
    g.runFrames(29);
    EXPECT_TRUE(p->isPlaying("fire"));
    g.runFrames(11);  // frame 60: the long clip ends too
    EXPECT_FALSE(p->isPlaying());

    p->play("fireAim");
    p->play("fire", ClipPlayer::PlayMode::StopOthers);
    EXPECT_FALSE(p->isPlaying("fireAim"));
    EXPECT_EQ(p->playCount("fire"), 3);
}

TEST(AnimClipPlayer, SpeedChangeMidwayKeepsWhatWasPlayed) {
    TestGame g;
    ClipPlayer* p = makePlayer(g);
    p->addClip({"draw", 1.0f});
    p->play("draw");
    g.runFrames(30);            // half played
    p->setSpeed("draw", 2.0f);  // the other half now takes 0.25 s
    g.runFrames(14);
    EXPECT_TRUE(p->isPlaying());
    g.frame();
    EXPECT_FALSE(p->isPlaying());
}

TEST(AnimClipPlayer, UnknownClipDefaultClipAndHiding) {
    TestGame g;
    ClipPlayer* p = makePlayer(g);
    EXPECT_FALSE(p->play("missing"));
    EXPECT_FALSE(p->play("missing"));
    EXPECT_EQ(g.log().count("missing"), 1);
    EXPECT_FLOAT_EQ(p->length("missing"), 0.0f);

    p->addClip({"throw", 0.8f});
    p->defaultClip = "throw";
    EXPECT_FLOAT_EQ(p->defaultLength(), 0.8f);
    // Shown again: the default clip plays by itself; hidden: everything stops.
    p->object().setActive(false);
    p->object().setActive(true);
    EXPECT_TRUE(p->isPlaying("throw"));
    p->object().setActive(false);
    EXPECT_FALSE(p->isPlaying());
}

// A clip started on a hidden gun would still be running when the gun is
// drawn again, and "no clip playing" would hold its first shot back.
TEST(AnimClipPlayer, HiddenOrDisabledPlayerStartsNoClip) {
    TestGame g;
    ClipPlayer* p = makePlayer(g);
    p->addClip({"reload", 2.0f});
    p->object().setActive(false);
    EXPECT_FALSE(p->play("reload"));
    p->object().setActive(true);
    EXPECT_FALSE(p->isPlaying());

    p->setEnabled(false);
    EXPECT_FALSE(p->play("reload"));
    p->setEnabled(true);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->playCount("reload"), 0);
    EXPECT_EQ(g.log().errorCount(), 0);
}

namespace {

std::vector<std::string> gHeard;

// Answers the clip events "a", "b" and "c" by writing down their names; then
// runs `onHeard`, which may act on the clip that sent them.
class ClipEventRecorder : public Component {
    FPS_COMPONENT(ClipEventRecorder)
public:
    std::function<void(const std::string&)> onHeard;
    ClipEventRecorder() {
        for (const char* op : {"a", "b", "c"})
            operation(op, [this, op](const Value&) {
                gHeard.emplace_back(op);
                if (onHeard) onHeard(op);
            });
    }
};

// A 0.5 s swing with events at 0.1 s, 0.25 s and its end, given out of order.
AnimationClip swing(float speed = 1.0f) {
    AnimationClip clip("swing", 0.5f, speed);
    clip.events = {{0.5f, "c"}, {0.1f, "a"}, {0.25f, "b"}};
    return clip;
}

struct EventFixture {
    EventFixture() {
        gHeard.clear();
        player = g.scene().createObject("arm")->addComponent<ClipPlayer>();
        recorder = player->object().addComponent<ClipEventRecorder>();
        player->addClip(swing());
    }
    TestGame g;
    ClipPlayer* player;
    ClipEventRecorder* recorder;
};

using Heard = std::vector<std::string>;

}  // namespace

// At 60 frames a second: 0.1 s is frame 6, 0.25 s frame 15, the end frame 30.
TEST(AnimClipEvents, EachEventGoesOutOnceOnTheFrameThatReachesIt) {
    EventFixture f;
    ASSERT_TRUE(f.player->play("swing"));
    f.g.runFrames(5);
    EXPECT_EQ(gHeard, Heard{});
    f.g.frame();
    EXPECT_EQ(gHeard, Heard{"a"});
    // Game time: a frozen clock sends nothing.
    Time::setTimeScale(0);
    f.g.runFrames(300);
    EXPECT_EQ(gHeard, Heard{"a"});
    Time::setTimeScale(1);
    f.g.runFrames(8);
    EXPECT_EQ(gHeard, Heard{"a"});
    f.g.frame();
    EXPECT_EQ(gHeard, (Heard{"a", "b"}));
    f.g.runFrames(14);
    EXPECT_EQ(gHeard, (Heard{"a", "b"}));
    f.g.frame();  // the clip ends on this frame and its last event still goes out
    EXPECT_FALSE(f.player->isPlaying());
    EXPECT_EQ(gHeard, (Heard{"a", "b", "c"}));
    f.g.runFrames(60);
    EXPECT_EQ(gHeard, (Heard{"a", "b", "c"}));
    EXPECT_EQ(f.g.log().errorCount(), 0);
}

// Long frames (a time scale of 20 makes each 60 fps frame 1/3 s of game time)
// and fast clips pass several events in one frame: all go out, in clip order.
TEST(AnimClipEvents, AFrameThatPassesSeveralEventsSendsEachInOrder) {
    struct Case {
        float speed;
        std::vector<Heard> perFrame;
    };
    const Case cases[] = {
        {1.0f, {{"a", "b"}, {"a", "b", "c"}, {"a", "b", "c"}}},
        {3.0f, {{"a", "b", "c"}, {"a", "b", "c"}}},  // over in 1/6 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        EventFixture f;
        f.player->setSpeed("swing", c.speed);
        f.player->play("swing");
        Time::setTimeScale(20);
        for (const Heard& expected : c.perFrame) {
            f.g.frame();
            EXPECT_EQ(gHeard, expected);
        }
        EXPECT_FALSE(f.player->isPlaying());
    }
}

// A 0.25 s loop with events at its start and at 0.07 s: each pass sends both,
// in short frames (57 frames: 0.95 s) and in long ones (4 frames of 0.2 s).
TEST(AnimClipEvents, ALoopingClipSendsItsEventsOnEveryPass) {
    struct Case {
        float timeScale;
        int frames;
        Heard heard;
    };
    const Case cases[] = {
        {1.0f, 57, {"b", "a", "b", "a", "b", "a", "b", "a"}},
        {12.0f, 4, {"b", "a", "b", "a", "b", "a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale);
        EventFixture f;
        AnimationClip idle("idle", 0.25f, 1.0f, true);
        idle.events = {{0.07f, "a"}, {0.0f, "b"}};
        f.player->addClip(idle);
        f.player->play("idle");
        Time::setTimeScale(c.timeScale);
        f.g.runFrames(c.frames);
        EXPECT_EQ(gHeard, c.heard);
    }
}

// Each case acts 0.15 s into the swing, after "a" went out.
TEST(AnimClipEvents, AStoppedReplacedOrHiddenClipSendsNoneOfItsLaterEvents) {
    struct Case {
        const char* what;
        std::function<void(ClipPlayer&)> act;
        Heard heard;
    };
    const std::vector<Case> cases = {
        {"stopped", [](ClipPlayer& p) { p.stop("swing"); }, {"a"}},
        {"all stopped", [](ClipPlayer& p) { p.stop(); }, {"a"}},
        {"replaced", [](ClipPlayer& p) { p.play("other", ClipPlayer::PlayMode::StopOthers); }, {"a"}},
        {"hidden", [](ClipPlayer& p) { p.object().setActive(false); }, {"a"}},
        {"restarted", [](ClipPlayer& p) { p.play("swing"); }, {"a", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventFixture f;
        f.player->addClip({"other", 1.0f});
        f.player->play("swing");
        f.g.runFrames(9);
        ASSERT_EQ(gHeard, Heard{"a"});
        c.act(*f.player);
        f.g.runFor(1.0);
        EXPECT_EQ(gHeard, c.heard);
    }
}

// An event that stops its own clip holds back the events due in the same frame.
TEST(AnimClipEvents, AnEventThatStopsItsClipEndsTheFramesEventsThere) {
    EventFixture f;
    f.recorder->onHeard = [&](const std::string& op) {
        if (op == "a") f.player->stop();
    };
    f.player->play("swing");
    Time::setTimeScale(20);
    f.g.runFrames(3);
    EXPECT_EQ(gHeard, Heard{"a"});
}
