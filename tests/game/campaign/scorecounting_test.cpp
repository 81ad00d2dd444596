/*
 * Checks a result number that waits for a delay and then counts from 1 up to the value its text
 * held when it was shown. The fixture keeps the number hidden until show() writes the value and
 * activates it. The tests compare the text frame by frame, under frozen time, with text that
 * cannot be counted to, and on unscaled time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/campaign/scorecountingscript.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

constexpr float kDelay = 0.5f;

// A hidden result-screen number; the panel writes the reward and shows it.
class KillEffectsScoreCount : public ::testing::Test {
protected:
    KillEffectsScoreCount() {
        number = createObject("RewardText");
        text = number->addComponent<Text>();
        number->addComponent<ScoreCountingScript>()->startDelay = kDelay;
        // Hidden before the first frame, so the delay cannot start running until show().
        number->setActive(false);
    }
    void show(const std::string& value) {
        // The text must be set before activation, because it is the target the count works from.
        text->text = value;
        number->setActive(true);
    }

    TestGame g;
    SceneObject* number = nullptr;
    Text* text = nullptr;
};

}  // namespace

TEST_F(KillEffectsScoreCount, ARewardCountsUpOneStepAFrameAfterTheDelay) {
    show("630");
    std::vector<std::string> seen;
    for (int i = 0; i < 700; ++i) {
        g.frame();
        seen.push_back(text->text);
    }
    size_t first = 0;
    while (first < seen.size() && seen[first] == "630") ++first;
    const double frames = kDelay / g.frameTime();
    // At a frame time of 1/60 s, for instance, the delay is 30 frames and first may be 29 to 31.
    EXPECT_GE(first + 1.0, frames);
    EXPECT_LE(first, frames + 1.0);
    ASSERT_LE(first + 630, seen.size());
    // The count moves by exactly one per frame, so the full 630 takes 630 frames whatever the
    // delay was.
    for (int k = 1; k <= 630; ++k) ASSERT_EQ(seen[first + k - 1], std::to_string(k));
    EXPECT_EQ(seen.back(), "630");
}

TEST_F(KillEffectsScoreCount, AFrozenScreenHoldsTheCount) {
    show("500");
    g.runFor(kDelay + 1.0);
    const std::string held = text->text;
    ASSERT_NE(held, "500");

    Time::setTimeScale(0.0f);
    g.runFrames(30);
    EXPECT_EQ(text->text, held);
    Time::setTimeScale(1.0f);
    g.frame();
    // One step only: the frozen frames are not made up for afterwards.
    EXPECT_EQ(text->text, std::to_string(std::stoi(held) + 1));
}

TEST_F(KillEffectsScoreCount, ATextThatIsNoPositiveWholeNumberStaysAsItIs) {
    for (const char* value : {"0", "-5", "", "12.5", "lots"}) {
        SCOPED_TRACE(value);
        // Hiding first makes each value a new showing.
        number->setActive(false);
        show(value);
        g.runFor(kDelay + 0.5);
        EXPECT_EQ(text->text, value);
    }
    EXPECT_EQ(g.log().errorCount(), 0);
}

// A result panel freezes the game a second after it shows; its numbers count on.
TEST_F(KillEffectsScoreCount, OnUnscaledTimeA630RewardCountsToItsEndWhileTheScreenIsFrozen) {
    number->getComponent<ScoreCountingScript>()->unscaledTime = true;
    show("630");
    g.runFor(1.0);
    Time::setTimeScale(0.0f);
    // Long enough for the delay and all 630 steps.
    g.runFor(kDelay + 630 * g.frameTime());
    EXPECT_EQ(text->text, "630");
}
