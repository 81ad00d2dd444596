/*
 * Checks how saved keys build their text, that numbered keys keep separate values, and what a key
 * returns before and after it is written. The tests that read or write start a game first; the one
 * that compares key text needs none.
 */
#include <gtest/gtest.h>

#include "game/core/savedkeys.h"
#include "support/testgame.h"

using testing_support::TestGame;

TEST(CoreSavedKeys, CompositeKeysAppendTheNumberWithNoSeparator) {
    // The text is what the store looks values up by, so changing its form would leave existing
    // saves unread.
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
    // Mode 1 was never written and reads 0, so this stores 0 + 1 = 1 and leaves the neighbours at
    // 4 and 7.
    mode1.write(mode1.read() + 1);
    EXPECT_EQ(SavedKeys::levelsCompleted(0).read(), 4);
    EXPECT_EQ(SavedKeys::levelsCompleted(1).read(), 1);
    EXPECT_EQ(SavedKeys::levelsCompleted(2).read(), 7);
}

TEST(CoreSavedKeys, AbsentKeysReadTheirDefaultUntilWritten) {
    TestGame g;
    EXPECT_FALSE(SavedKeys::PlayerName.present());
    EXPECT_EQ(SavedKeys::PlayerName.read(), "");
    EXPECT_EQ(SavedKeys::PlayerName.readOr(SavedKeys::MenuDefaultPlayerName), "『47』乛Vornik");
    // The caller's fallback counts only while the key is absent: the same call returns 0.75 once
    // that has been written.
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
