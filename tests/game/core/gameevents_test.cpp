/*
 * Checks how game events are delivered to listeners that belong to components. The first tests
 * raise bossGone by hand and record in heard who was called, covering order, changes made during a
 * delivery, destroyed owners and listeners that throw. The last one lets a real player die and
 * follows the chain of death events that the game raises by itself. The events belong to the
 * running game, so asking for them without one throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "game/core/gameevents.h"
#include "game/player/playercontroller.h"
#include "scenes/playerrig.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// A component that only owns listeners.
class Listener : public Component {
    FPS_COMPONENT(Listener)
};

class GameEventsTest : public ::testing::Test {
protected:
    Listener* listener(const std::string& name) { return createObject(name)->addComponent<Listener>(); }
    static GameEvent<const BossGone&>& bossGone() { return GameEvents::current().bossGone; }
    void raise() { bossGone().raise(BossGone{*boss}); }

    TestGame g;
    // Members are initialised in order of declaration, so g must stay above boss for the game to
    // exist when the object is created.
    SceneObject* boss = createObject("Boss");
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(GameEventsTest, ListenersHearInTheOrderTheyWereAddedAndChangesDuringADeliveryWaitForTheNext) {
    Listener* a = listener("A");
    Listener* b = listener("B");
    Listener* c = listener("C");
    // Declared ahead because B's listener captures it by reference; the real id is filled in once
    // C has been added, before the first raise.
    ListenerId cId = 0;
    bool addedLate = false;
    bossGone().listen(*a, [&](const BossGone& gone) {
        heard.push_back("A " + gone.boss.name);
        // Without this flag, A would add another late listener at every delivery.
        if (!addedLate) {
            addedLate = true;
            bossGone().listen(*a, [&](const BossGone&) { heard.push_back("late"); });
        }
    });
    bossGone().listen(*b, [&](const BossGone&) {
        heard.push_back("B");
        bossGone().remove(cId);
    });
    cId = bossGone().listen(*c, [&](const BossGone&) { heard.push_back("C"); });

    raise();
    // The two changes differ in timing. C, removed by B before its turn, is already skipped in
    // this delivery, while the listener added by A has to wait for the next one.
    EXPECT_EQ(heard, (std::vector<std::string>{"A Boss", "B"}));
    heard.clear();
    raise();
    // The late listener comes last although A owns it: order follows the adding, not the owner.
    EXPECT_EQ(heard, (std::vector<std::string>{"A Boss", "B", "late"}));
}

TEST_F(GameEventsTest, ADestroyedOwnerHearsNothingFromItsDestroyOnAndItsListenersAreDropped) {
    Listener* stays = listener("Stays");
    Listener* goes = listener("Goes");
    bossGone().listen(*stays, [&](const BossGone&) { heard.push_back("stays"); });
    bossGone().listen(*goes, [&](const BossGone&) { heard.push_back("goes"); });
    // One owner may hold several listeners on the same event; both must go with it.
    bossGone().listen(*goes, [&](const BossGone&) { heard.push_back("goes again"); });
    ASSERT_EQ(bossGone().listenerCount(), 3u);

    destroy(&goes->object());
    raise();  // same frame: the object is not freed yet
    EXPECT_EQ(heard, (std::vector<std::string>{"stays"}));
    g.frame();
    // Delivery stops at the destroy call, but the entries are dropped only by the time the next
    // frame has run.
    EXPECT_EQ(bossGone().listenerCount(), 1u);

    // A listener destroyed by an earlier one of the same delivery is skipped too.
    heard.clear();
    Listener* victim = listener("Victim");
    // Added before the victim's listener, so it runs first and destroys the owner while the
    // delivery is still under way.
    bossGone().listen(*stays, [&](const BossGone&) { destroy(victim); });
    bossGone().listen(*victim, [&](const BossGone&) { heard.push_back("victim"); });
    raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"stays"}));
}

TEST_F(GameEventsTest, AFailingListenerIsLoggedAgainstItsOwnerAndTheOthersStillHear) {
    Listener* bad = listener("Broken");
    Listener* good = listener("Fine");
    bossGone().listen(*bad, [](const BossGone&) { throw std::runtime_error("no banner"); });
    bossGone().listen(*good, [&](const BossGone&) { heard.push_back("fine"); });
    // The exception must not escape from raise(): it ends up in the log together with the owner's
    // name.
    raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"fine"}));
    EXPECT_EQ(g.log().errorCount(), 1);
    EXPECT_TRUE(g.log().contains("Broken"));
    EXPECT_TRUE(g.log().contains("no banner"));
}

// A plain TEST, since the fixture would start a game.
TEST(GameEventsOutsideAGame, AskingWithNoEngineRunningIsAClearError) {
    EXPECT_THROW(GameEvents::current(), std::logic_error);
}

// The death of the player, frame by frame: the claim comes first, then either
// the respawn or the loss, never both, and again in every frame the player is dead.
TEST_F(GameEventsTest, ThePlayersDeathIsTheDeathThenTheRespawnOrTheLossInEveryDeadFrame) {
    SceneObject* body = playerrig::placePlayerRig({0, 0.05f, 0});
    auto* pc = body->getComponent<PlayerController>();
    Listener* mode = listener("Mode");
    bool respawning = false;
    GameEvents& events = GameEvents::current();
    events.playerDied.listen(*mode, [&](PlayerDeath& death) {
        EXPECT_EQ(&death.player, body);
        heard.push_back("died");
        // The listener answers through the event: this field is read after playerDied has been
        // delivered and decides which of the other two events follows.
        death.respawns = respawning;
    });
    events.playerRespawning.listen(*mode, [&](PlayerDeath&) { heard.push_back("respawning"); });
    events.playerLost.listen(*mode, [&](PlayerDeath&) { heard.push_back("lost"); });

    g.frame();
    EXPECT_TRUE(heard.empty());
    // Setting the hitpoints is enough; the player's own frame update notices it and raises the
    // events.
    pc->hitpoints = 0;
    g.runFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"died", "lost", "died", "lost"}));

    heard.clear();
    // The listener captured this variable by reference, so the next death event gets the new
    // answer.
    respawning = true;
    g.frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"died", "respawning"}));
    EXPECT_TRUE(pc->playerDie);
}
