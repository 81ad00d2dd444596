/*
 * Checks how JSON text becomes bot profiles, weapons and team sizes, and which lines are logged
 * when the content does not fit. The tests provide a text under the name "bots" and then call
 * readBotTable, so the text has to be in place before the read.
 */
#include "scenes/bottable.h"

#include <gtest/gtest.h>

#include "scenes/contenttable.h"
#include "support/testgame.h"

using testing_support::TestGame;

TEST(BotTable, ProfilesTakeTheirIdentifierFromTheirRowAndAnUnknownWeaponIsReported) {
    TestGame g;
    // The weapon numbers are positions in botWeapons: 1 is the Pistol, while 42 lies outside the
    // two rows. Bob is the second bot, hence bots[1] in the report.
    ContentTables::current().provide("bots", R"({
        "playerInTeamA": 2, "playerInTeamB": 2,
        "player": {"playerID": 100, "botGunID": 1},
        "bots": [{"name": "Ann", "botGunID": 1}, {"name": "Bob", "botGunID": 42}, {"name": "Cy"}],
        "botWeapons": [{"name": "Knife"}, {"name": "Pistol", "fireRate": 2.5, "projectile": false}]
    })");
    const BotTable t = readBotTable();
    const auto profiles = t.profiles();
    ASSERT_EQ(profiles.size(), 3u);
    // The rows give no playerID, so 0, 1 and 2 can only come from their positions; the player's
    // own 100 does not shift them.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(profiles[i]->playerID, i);
    EXPECT_EQ(profiles[1]->playerName, "Bob");
    EXPECT_EQ(t.playerInTeamA, 2);
    EXPECT_FLOAT_EQ(t.weapons[1].fireRate, 2.5f);
    EXPECT_EQ(t.weaponNames(), (std::vector<std::string>{"Knife", "Pistol"}));
    EXPECT_TRUE(g.log().contains("bots.json: bots[1]"));
    // Only Bob's row is an error. Cy, who names no weapon at all, adds none.
    EXPECT_EQ(g.log().errorCount(), 1);
}

TEST(BotTable, AMissingTableGivesNoBotsAndSaysSo) {
    TestGame g;
    ContentTables::current().provide("bots", "not json");
    EXPECT_TRUE(readBotTable().bots.empty());
    EXPECT_TRUE(g.log().contains("the team match has no bots"));
}

TEST(BotTable, TeamsLargerThanTheTableCanFillAreCutToItWithOneLine) {
    // Team A is the player and the first half of the table, team B the second half.
    struct Case {
        const char* a;
        const char* b;
        int wantA;
        int wantB;
        bool reported;
    };
    // Four bots make halves of two, so team A holds at most 1 + 2 = 3 and team B 2. In the third
    // case only B is cut and A keeps its 2, below its limit. The last case uses sizes whose sum
    // would overflow an int.
    for (const Case& c : {Case{"3", "2", 3, 2, false}, Case{"4", "2", 3, 2, true}, Case{"2", "3", 2, 2, true},
                          Case{"2147483647", "2147483647", 3, 2, true}}) {
        SCOPED_TRACE(std::string(c.a) + " and " + c.b);
        // A new game for each case starts a new log, so a line from an earlier case cannot satisfy
        // this one.
        TestGame g;
        ContentTables::current().provide(
            "bots", std::string(R"({"playerInTeamA": )") + c.a + R"(, "playerInTeamB": )" + c.b +
                        R"(, "bots": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}]})");
        const BotTable t = readBotTable();
        EXPECT_EQ(t.playerInTeamA, c.wantA);
        EXPECT_EQ(t.playerInTeamB, c.wantB);
        EXPECT_EQ(g.log().contains("bots.json: teams of"), c.reported);
    }
}
