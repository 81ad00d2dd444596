#include "scenes/weapontable.h"

#include <gtest/gtest.h>

#include <fstream>

#include "scenes/contentfolder.h"
#include "scenes/contenttable.h"
#include "support/scratchfolder.h"
#include "support/testgame.h"

// A number past the signed 64-bit range keeps its digits, so the field it
// fills refuses it rather than taking it wrapped round to -1.
TEST(WeaponTable, ANumberPastTheSigned64BitRangeKeepsItsDigits) {
    const testing_support::ScratchFolder folder("fps-weapons");
    std::ofstream(folder.file("weapons.json"))
        << R"({ "weapons": [ { "weapon": 1, "damage": 18446744073709551615, "reserve": -3 } ] })";
    const std::string before = contentfolder::path();
    contentfolder::set(folder.path().string());
    const testing_support::TestGame g;  // the table is the running game's
    const std::vector<weapontable::Row> rows = weapontable::read();
    contentfolder::set(before);
    ASSERT_EQ(rows.size(), 1u);
    using Field = std::pair<std::string, std::string>;
    EXPECT_EQ(rows[0].fields, (std::vector<Field>{{"ammo", "-3"}, {"damage", "18446744073709551615"}}));
}

// A row the table cannot use is left out with one line naming it; a value of the
// wrong kind in a row that stands is said and its weapon keeps its own.
TEST(WeaponTable, ADamagedRowOrValueIsReportedWhereItIs) {
    testing_support::TestGame g;
    ContentTables::current().provide("weapons", R"({ "weapons": [
        { "weapon": 1, "name": "Pistol", "shop": 0, "damage": 34, "fields": { "range": [50], "silenced": true } },
        { "weapon": 2, "clipSize": "big" },
        { "name": "Nameless" },
        { "weapon": 4, "clips": { "fire": -1 } },
        { "weapon": 5, "name": 5, "shop": "yes" },
        { "weapon": 0, "shop": null } ] })");
    const std::vector<weapontable::Row> rows = weapontable::read();
    ASSERT_EQ(rows.size(), 3u);
    using Field = std::pair<std::string, std::string>;
    EXPECT_EQ(rows[0].fields, (std::vector<Field>{{"damage", "34"}, {"silenced", "true"}}));
    EXPECT_EQ(rows[0].shop, 0);
    EXPECT_EQ(rows[1].weapon, 5);
    EXPECT_EQ(rows[1].name, "");
    EXPECT_EQ(rows[1].shop, -1);
    EXPECT_EQ(rows[2].shop, -1);  // null: the shop does not sell it
    for (const char* said :
         {"weapons.json: weapons[0].fields.range: should be a number, true or false, or a text",
          "weapons.json: weapons[1]: \"clipSize\" is not a number; that row is left out",
          "weapons.json: weapons[2]: has no whole weapon number; that row is left out",
          "weapons.json: weapons[3]: clip \"fire\" has no length; that row is left out",
          "weapons.json: weapons[4].name should be a text", "weapons.json: weapons[4].shop should be a whole number"})
        EXPECT_EQ(g.log().count(said), 1) << said;
    EXPECT_EQ(g.log().errorCount(), 6);
}
