/*
 * Checks the typed keys through which the game reaches its key-value store: the exact text of
 * composed keys, the default an absent key gives, and how values out of range are corrected as
 * they are read. A test that reads or writes builds a TestGame first, and the keys then work on
 * that game's store. Some tests plant a value in the store under the key's raw text and read it
 * back through the typed key, so the two must agree on the text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/store/keyvaluestore.h"
#include "game/core/savedkeys.h"
#include "game/core/wallet.h"
#include "support/testgame.h"

using testing_support::TestGame;

TEST(CoreSavedKeys, CompositeKeysAppendTheNumberWithNoSeparator) {
    EXPECT_EQ(SavedKeys::levelsCompleted(0).text, "LEVELS_COMPLETED0");
    EXPECT_EQ(SavedKeys::levelsCompleted(2).text, "LEVELS_COMPLETED2");
    EXPECT_EQ(SavedKeys::grenadeMatchUnlocked().text, "ModeUnlocked3");
    // Not to be confused with the rate prompt's own key.
    EXPECT_NE(SavedKeys::levelsCompleted(0).text, SavedKeys::LevelsCompleted.text);
}

TEST(CoreSavedKeys, EachModeKeepsItsOwnLevelKey) {
    TestGame g;
    SavedKeys::levelsCompleted(0).write(4);
    SavedKeys::levelsCompleted(2).write(7);
    const auto mode1 = SavedKeys::levelsCompleted(1);
    // Mode 1 has not been written, so it reads 0 and 1 is stored. If the modes shared one key,
    // this would read the 7 just written and store 8.
    mode1.write(mode1.read() + 1);
    EXPECT_EQ(SavedKeys::levelsCompleted(0).read(), 4);
    EXPECT_EQ(SavedKeys::levelsCompleted(1).read(), 1);
    EXPECT_EQ(SavedKeys::levelsCompleted(2).read(), 7);
}

TEST(CoreSavedKeys, AbsentKeysReadTheirDefaultUntilWritten) {
    TestGame g;
    EXPECT_FALSE(SavedKeys::PlayerName.present());
    EXPECT_EQ(SavedKeys::PlayerName.read(), "");
    // The caller's default is given only while the key is absent; after the write below, the same
    // call gives "Ada".
    EXPECT_EQ(SavedKeys::PlayerName.readOr(SavedKeys::MenuDefaultPlayerName), "『47』乛Vornik");
    EXPECT_FLOAT_EQ(SavedKeys::CameraSensitivityY.readOr(2.5f), 2.5f);
    EXPECT_EQ(SavedKeys::NumberOfCoins.read(), 0);

    SavedKeys::PlayerName.write("Ada");
    SavedKeys::CameraSensitivityY.write(0.75f);
    SavedKeys::NumberOfCoins.write(120);
    EXPECT_TRUE(SavedKeys::PlayerName.present());
    EXPECT_EQ(SavedKeys::PlayerName.readOr(SavedKeys::MenuDefaultPlayerName), "Ada");
    EXPECT_FLOAT_EQ(SavedKeys::CameraSensitivityY.readOr(2.5f), 0.75f);
    EXPECT_EQ(SavedKeys::NumberOfCoins.read(), 120);
    // The two wallets are separate keys.
    EXPECT_EQ(SavedKeys::TotalCoins.read(), 0);
}

// A wallet or a count edited below zero reads as 0, with one line however often it is read, and
// a payment starts from there; the stored value stays until the game writes the key.
TEST(CoreSavedKeys, ACountStoredBelowZeroReadsAsZeroWithOneLine) {
    struct Case {
        const char* key;
        int stored, read;
        int lines;
    };
    // The percentage is held at both ends: 150 reads as 100 and -4 as 0, while 100 itself passes
    // without a line.
    const Case cases[] = {
        {"NumberOfCoins", -500, 0, 1},     {"TOTAL_COINS", -2147483647 - 1, 0, 1},
        {"NumberOfDaimonds", -1, 0, 1},    {"TotalKills", -3, 0, 1},
        {"NumberOfCoins", 0, 0, 0},        {"NumberOfCoins", 2147483647, 2147483647, 0},
        {"WiningPercentage", 150, 100, 1}, {"WiningPercentage", -4, 0, 1},
        {"WiningPercentage", 100, 100, 0},
    };
    const SavedKey<int>* keys[] = {&SavedKeys::NumberOfCoins, &SavedKeys::TotalCoins, &SavedKeys::NumberOfDaimonds,
                                   &SavedKeys::TotalKills, &SavedKeys::WiningPercentage};
    const SavedKey<int> offerCount = SavedKeys::offerPaidToday("FreeCash");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.stored);
        TestGame g;
        const SavedKey<int>* key = nullptr;
        for (const SavedKey<int>* k : keys)
            if (k->text == c.key) key = k;
        if (offerCount.text == c.key) key = &offerCount;
        ASSERT_NE(key, nullptr);
        g.engine().store().setInt(c.key, c.stored);
        EXPECT_EQ(key->read(), c.read);
        // The second read must give the same value without adding a second line to the count
        // below.
        EXPECT_EQ(key->read(), c.read);
        EXPECT_EQ(g.log().count("\"" + std::string(c.key) + "\" holds"), c.lines);
        // Reading corrects only the result; the store still holds the bad number.
        EXPECT_EQ(g.engine().store().getInt(c.key), c.stored);
    }
    TestGame g;
    g.engine().store().setInt("NumberOfCoins", -500);
    // The sum starts from the corrected 0, so the result is 300 and not -200.
    EXPECT_EQ(wallet::add(SavedKeys::NumberOfCoins, 300), 300);
}

TEST(CoreSavedKeys, AFloatStoredAsNoFiniteNumberReadsAsTheReadersDefault) {
    for (const float stored :
         {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(stored);
        TestGame g;
        g.engine().store().setFloat("CameraSensitivityY", stored);
        // The key is present here, yet the reader's default is used as if it were absent.
        EXPECT_FLOAT_EQ(SavedKeys::CameraSensitivityY.readOr(2.5f), 2.5f);
        EXPECT_EQ(g.log().count("\"CameraSensitivityY\" holds"), 1);
    }
}
