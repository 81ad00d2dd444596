#include "engine/animation/clipplayer.h"

#include <gtest/gtest.h>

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
    g.runFrames(30);           // half played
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
