/*
 * Checks the reader of the shop's price list, first on the shipped content and then on a damaged
 * file written to a scratch folder. The reader returns the usable rows and adds a line to the
 * caller's problem list for what it leaves out. The shipped rows are also matched with the weapon
 * table, because a gun's place in the shop fixes its weapon number. Reordering either table
 * without the other breaks that pairing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/shopcatalogue.h"
#include "scenes/weapontable.h"
#include "support/scratchfolder.h"
#include "support/testgame.h"

namespace {

// FPS_SOURCE_DIR is a string macro that the build must define.
std::string shipped() { return std::string(FPS_SOURCE_DIR) + "/content"; }

}  // namespace

TEST(ShopCatalogue, ShopGunNIsWeaponNPlusOneOfThePlayerRig) {
    std::vector<std::string> problems;
    const auto rows = shopcatalogue::read(shipped(), problems);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    const std::vector<std::string> names{"Pistol", "Dual Pistols", "Assault Rifle", "SMG", "Shotgun",
                                         "Sniper", "Machine Gun",  "Crossbow",      "RPG", "Thumper"};
    // Stops here on a different row count, since the loop indexes names by row.
    ASSERT_EQ(rows.size(), names.size());
    testing_support::TestGame g;  // the weapon table reads the running game's content folder
    const auto weapons = weapontable::read();
    for (size_t n = 0; n < rows.size(); ++n) {
        EXPECT_EQ(rows[n].name, names[n]) << "shop gun " << n;
        // Row 0, Pistol, is weapon 1, and row 9, Thumper, is weapon 10. The weapon's shop field
        // must point back to the same row.
        const weapontable::Row* w = weapontable::find(weapons, static_cast<int>(n) + 1);
        ASSERT_NE(w, nullptr) << "weapon " << n + 1;
        EXPECT_EQ(w->name, rows[n].name) << "weapon " << n + 1;
        EXPECT_EQ(w->shop, static_cast<int>(n)) << "weapon " << n + 1;
    }
    // The starting gun is free, so a first run owns it.
    EXPECT_EQ(rows[0].price, 0);
}

TEST(ShopCatalogue, BadRowsAndDamagedFilesAreReportedAndLeftOut) {
    const testing_support::ScratchFolder scratch("shop");
    const std::filesystem::path dir = scratch.path();
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read.
    std::ofstream(dir / "shop.json") << R"({"weapons": [
        {"name": "Pistol", "price": 0, "Daimond": 0},
        {"name": "Free Money", "price": -500, "Daimond": 0},
        {"name": "", "price": 10, "Daimond": 1},
        {"name": "Rifle", "price": "cheap", "Daimond": 3},
        {"name": "Sniper", "price": 600, "Daimond": 6}]})";
    std::vector<std::string> problems;
    auto rows = shopcatalogue::read(dir.string(), problems);
    ASSERT_EQ(rows.size(), 2u);
    // Sniper is fifth in the file but second among the rows kept, as the three between are
    // dropped. A dropped row therefore shifts the shop number of all that follow.
    EXPECT_EQ(rows[1].name, "Sniper");
    EXPECT_EQ(rows[1].price, 600);
    EXPECT_EQ(rows[1].diamondPrice, 6);
    // One problem for each dropped row: the negative price, the empty name and the price given as
    // text.
    EXPECT_EQ(problems.size(), 3u);

    std::ofstream(dir / "shop.json") << "{ not json";
    problems.clear();
    EXPECT_TRUE(shopcatalogue::read(dir.string(), problems).empty());
    // A file that cannot be parsed costs all its rows but gives a single problem, which names the
    // file.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("shop.json"), std::string::npos);
}
