/*
 * Checks the kill banners, hit texts and kill sound object that a KillEffects component shows for
 * two seconds at a time. The fixture builds a game with one such component, and each test assigns
 * hidden objects to its lists, starts sequences by operation name or directly, then advances game
 * time and looks at which objects are active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/time/time.h"
#include "game/campaign/killeffects.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

SceneObject* hidden(const std::string& name) {
    SceneObject* o = createObject(name);
    o->setActive(false);
    return o;
}

class KillEffectsTest : public ::testing::Test {
protected:
    // The member g is built before this body runs, so the game already exists when the object is
    // created.
    KillEffectsTest() { effects = createObject("KillEffects")->addComponent<KillEffects>(); }

    // Starts an operation by its registered name, passing an empty Value as the argument.
    void call(const char* op) { (*effects->operations().find(op))(Value()); }

    TestGame g;
    KillEffects* effects = nullptr;
};

}  // namespace

TEST_F(KillEffectsTest, QuickHitsOnOneTextAreHiddenTwoSecondsAfterTheFirstStarted) {
    SceneObject* text = hidden("Hit");
    effects->killText = {text};

    call("AppricationObject");
    g.runFor(0.5);
    call("AppricationObject");
    g.runFor(0.5);
    call("AppricationObject");
    // The hits came at 0, 0.5 and 1.0 s, so the clock is now at 1.9 s and the next step crosses
    // the first hit's 2 s limit. The last run, to 3.6 s, outlasts the third hit's end at 3.0 s.
    g.runFor(0.9);
    EXPECT_TRUE(text->activeSelf());
    g.runFor(0.2);
    EXPECT_FALSE(text->activeSelf());  // the later hits only hide it again
    g.runFor(1.5);
    EXPECT_FALSE(text->activeSelf());
}

TEST_F(KillEffectsTest, EveryHitConfirmationTextCanBeTheOneShown) {
    effects->killText = {hidden("Hit 1"), hidden("Hit 2"), hidden("Hit 3")};
    // No frame runs between the starts, so no sequence can reach its hide and every text picked
    // stays visible.
    for (int i = 0; i < 60; ++i) effects->startSequence(effects->hitConfirmation());
    for (const auto& text : effects->killText) EXPECT_TRUE(text->activeSelf()) << text->name;
}

TEST_F(KillEffectsTest, EachSequenceShowsOnlyItsObjectForTwoSecondsOfGameTime) {
    SceneObject* doubleBanner = hidden("Double");
    SceneObject* tripleBanner = hidden("Triple");
    SceneObject* sound = hidden("KillSound");
    effects->DoubleEffect = {doubleBanner, tripleBanner};
    effects->randomKillingSound = sound;

    const struct {
        const char* op;
        SceneObject* target;
    } cases[] = {
        {"AppricationDoubleObject", doubleBanner},
        {"AppricationTripleObject", tripleBanner},
        {"RandomKillingSoundPlay", sound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        call(c.op);
        // Checked before any frame runs: the object must be shown within the call itself.
        for (SceneObject* o : {doubleBanner, tripleBanner, sound}) EXPECT_EQ(o->activeSelf(), o == c.target) << o->name;
        g.runFor(1.0);
        Time::setTimeScale(0.0f);
        // Three frozen seconds exceed the two-second wait, so a wait on real time would end here.
        g.runFor(3.0);
        EXPECT_TRUE(c.target->activeSelf());
        Time::setTimeScale(1.0f);
        g.runFor(1.1);
        EXPECT_FALSE(c.target->activeSelf());
    }
}

TEST_F(KillEffectsTest, ListsShorterThanNeededShowNothing) {
    SceneObject* doubleBanner = hidden("Double");
    // The triple banner would be the second entry, and killText is left empty.
    effects->DoubleEffect = {doubleBanner};

    call("AppricationObject");
    call("AppricationTripleObject");
    g.runFor(2.5);
    EXPECT_FALSE(doubleBanner->activeSelf());
    EXPECT_EQ(g.log().errorCount(), 0);
}
