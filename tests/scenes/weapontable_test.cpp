#include "scenes/weapontable.h"

#include <gtest/gtest.h>

#include <fstream>

#include "scenes/contentfolder.h"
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
