/*
 * Feeds kill records to the hub and to the widgets that show them, and checks what comes out. The
 * hub counts each weapon kill and passes it to whatever display is set, stamping local kills with
 * its current mode; a recording display stands in for the screen. The entry, the single local kill
 * line and the stacked rows are tested on their own objects, with just the text fields wired that
 * a case reads.
 */
#include "packages/killfeed/killfeedhub.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"
#include "packages/killfeed/killfeedentry.h"
#include "packages/killfeed/localkillentry.h"
#include "packages/killfeed/localkillindividual.h"
#include "packages/killfeed/stackedentries.h"
#include "support/testgame.h"

using namespace engine;
using namespace killfeed;
using testing_support::TestGame;

namespace {

// Keeps the killer's name of each record in order of arrival. It is a component as well as a
// display, so a test can destroy it while the hub still refers to it.
class RecordingDisplay : public Component, public FeedDisplay {
    FPS_COMPONENT(RecordingDisplay)
public:
    void SetKillFeed(const KillFeed& feed) override { feeds.push_back(feed.Killer); }
    void SetLocalKillFeed(const KillInfo& info, LocalKillDisplayMode mode) override {
        locals.push_back(info.Killer + (mode == LocalKillDisplayMode::Individual ? " individual" : " multiple"));
    }
    std::vector<std::string> feeds;
    std::vector<std::string> locals;
};

}  // namespace

TEST(KillFeedHub, EachRecordReachesTheDisplayOnceInTheHubsMode) {
    TestGame g;
    auto* hub = createObject("KillFeed")->addComponent<KillFeedHub>();
    auto* display = createObject("Display")->addComponent<RecordingDisplay>();
    hub->ReceiveWeaponKill({});  // no display yet: nothing shown, nothing lost
    hub->setDisplay(*display);
    KillFeed feed;
    feed.Killer = "Ann";
    hub->ReceiveWeaponKill(feed);
    // No mode has been set yet, so this record must arrive in the hub's default, multiple. The
    // mode is taken when a record is raised: the change below affects Dee's and not Bob's.
    hub->RaiseLocalKill({"Bob", "Cy", "SMG", false});
    hub->localKillMode = static_cast<int>(LocalKillDisplayMode::Individual);
    hub->RaiseLocalKill({"Dee", "Cy", "SMG", false});
    EXPECT_EQ(display->feeds, (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(display->locals, (std::vector<std::string>{"Bob multiple", "Dee individual"}));
    // Counts the kill that came before there was a display as well as Ann's.
    EXPECT_EQ(hub->weaponKillsReceived, 2);
    // The recorder may not be read after this, so its lists are checked above. The frame lets the
    // destruction take effect before the next kill arrives.
    destroy(display);
    g.frame();
    hub->ReceiveWeaponKill(feed);  // the display is gone: the hub carries on
    EXPECT_EQ(hub->weaponKillsReceived, 3);
}

TEST(KillFeedHub, TheSingleLocalKillDisplayShowsTheNewestAndHidesAfterItsTime) {
    TestGame g;
    SceneObject* o = createObject("LocalKill");
    auto* single = o->addComponent<LocalKillIndividual>();
    SceneObject* textObject = createObject("Text", &o->transform());
    single->text = textObject->addComponent<Text>();
    // Starts hidden, so finding it active later shows that Show turned it on.
    textObject->setActive(false);
    single->Show({"Ann", "Bob", "SMG", false});
    g.runFor(2.0);
    // An empty killer gives the "was killed" wording. This record comes at 2 s; it must still show
    // at 4 s and be gone at 5.2 s, so a record lasts between 2 and 3.2 s. A timer left over from
    // the first would have hidden it before 4 s.
    single->Show({"", "Me", "SMG", false});
    EXPECT_EQ(single->text->text, "Me was killed (SMG)");
    g.runFor(2.0);
    EXPECT_TRUE(textObject->activeSelf()) << "the newer record keeps its own time";
    g.runFor(1.2);
    EXPECT_FALSE(textObject->activeSelf());
    EXPECT_EQ(localKillLine({"Ann", "Bob", "RPG", false}), "Ann killed Bob (RPG)");
}

TEST(KillFeedHub, AWeaponNumberWithoutANameShowsAsHashAndNumberWithOrWithoutAHub) {
    TestGame g;
    SceneObject* line = createObject("Line");
    auto* entry = line->addComponent<KillFeedEntry>();
    entry->weaponText = createObject("Weapon", &line->transform())->addComponent<Text>();
    KillFeed feed;
    feed.GunID = 4;
    entry->Initialise(feed);
    EXPECT_EQ(entry->weaponText->text, "#4") << "no hub in the scene";

    auto* hub = createObject("KillFeed")->addComponent<KillFeedHub>();
    g.frame();
    // Covers each way to lack a name: 1 is in the list but empty, 4 is past its end and -1 lies
    // before its start.
    hub->weaponNames = {"Knife", ""};
    const struct {
        int gun;
        const char* shown;
    } cases[] = {{0, "Knife"}, {1, "#1"}, {4, "#4"}, {-1, "#-1"}};
    for (const auto& c : cases) EXPECT_EQ(hub->weaponName(c.gun), c.shown) << c.gun;
}

TEST(KillFeedHub, AFeedEntryShowsTheKillersAndTheVictimsNames) {
    TestGame g;
    SceneObject* line = createObject("Line");
    auto* entry = line->addComponent<KillFeedEntry>();
    entry->killerText = createObject("Killer", &line->transform())->addComponent<Text>();
    entry->killedText = createObject("Killed", &line->transform())->addComponent<Text>();
    KillFeed feed;
    feed.Killer = "Ann";
    feed.Killed = "Bob";
    feed.TimeToShow = 3;
    // No frame runs afterwards, so Initialise has to fill the texts itself.
    entry->Initialise(feed);
    EXPECT_EQ(entry->killerText->text, "Ann");
    EXPECT_EQ(entry->killedText->text, "Bob");
}

// Rows go down from the panel's top edge, one spacing apart; a hidden row
// takes no place.
TEST(KillFeedHub, TheFeedsRowsStackDownwardByItsSpacing) {
    TestGame g;
    SceneObject* panel = createObject("Feed");
    panel->addComponent<RectTransform>()->sizeDelta = {300, 200};
    auto* stack = panel->addComponent<StackedEntries>();
    stack->spacing = 30;
    std::vector<RectTransform*> rows;
    for (const char* name : {"Newest", "Hidden", "Older", "Oldest"}) {
        SceneObject* row = createObject(name, &panel->transform());
        rows.push_back(row->addComponent<RectTransform>());
    }
    // Hidden before the frame that lays out the rows, so Older must take the second place.
    rows[1]->object().setActive(false);
    g.frame();
    // Heights count from the panel's middle, which puts the top edge at 100. The first row sits
    // half a spacing below it, 100 - 15 = 85, and the next visible ones at 85 - 30 = 55 and 55 -
    // 30 = 25.
    const struct {
        size_t row;
        float y;
    } cases[] = {{0, 85}, {2, 55}, {3, 25}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(rows[c.row]->anchoredPosition().y, c.y) << rows[c.row]->object().name;
        EXPECT_FLOAT_EQ(rows[c.row]->anchoredPosition().x, 0) << rows[c.row]->object().name;
    }
}
