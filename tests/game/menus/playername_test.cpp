/*
 * Checks that PlayerName picks its characterName from its own list once a frame has run, with or
 * without a Text to show it on. Fields are set after the component is added but before that frame,
 * because the pick reads them then. An empty list leaves both the name and the tag as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/objects/sceneobject.h"
#include "engine/ui/text.h"
#include "game/menus/playername.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

bool listed(const PlayerName& p) { return std::find(p.names.begin(), p.names.end(), p.characterName) != p.names.end(); }

TEST(SettingsPlayerName, WithoutATagStillPicksANameFromTheList) {
    TestGame g;
    auto* p = createObject("Bot")->addComponent<PlayerName>();
    g.frame();
    EXPECT_TRUE(listed(*p));
}

TEST(SettingsPlayerName, ShowsTheNameOnItsTagAndCoversTheList) {
    TestGame g;
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        auto* tag = createObject("Tag")->addComponent<Text>();
        auto* p = createObject("Bot")->addComponent<PlayerName>();
        p->textName = tag;
        g.frame();
        ASSERT_TRUE(listed(*p));
        EXPECT_EQ(tag->text, p->characterName);
        seen.insert(p->characterName);
    }
    // Sixty draws must turn up six different names, so changing the default list changes this
    // number. With even odds, one given name is missed with chance (5/6)^60, about 2 in 100,000.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(SettingsPlayerName, EmptyListLogsAndKeepsNoName) {
    TestGame g;
    auto* tag = createObject("Tag")->addComponent<Text>();
    tag->text = "Bot";
    auto* p = createObject("Bot")->addComponent<PlayerName>();
    p->names.clear();
    p->textName = tag;
    g.frame();
    EXPECT_EQ(p->characterName, "");
    EXPECT_EQ(tag->text, "Bot");
    EXPECT_TRUE(g.log().contains("PlayerName: the name list is empty"));
}

}  // namespace
