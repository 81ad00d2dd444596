/*
 * Drives the daily reward through the menu scene: a test plants the saved claim, opens the menu at
 * a chosen clock time, and checks the offered day, the tiles, the wallets and the log.
 * DailyRewards is found as a shared instance and holds the clock and the offered day, while
 * DailyRewardPanel shows them and passes on the claim. The saved keys are written before the menu
 * opens, so the offer is worked out from them. Time moves only by setClock or by running frames,
 * which keeps the expected times exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/transform.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/menus/dailyrewardpanel.h"
#include "game/menus/dailyrewards.h"
#include "game/menus/mainmenucontroller.h"
#include "support/menuscene.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::MenuScene;

namespace {

// A tile's first child is its next-day mark.
constexpr int kNextDayMark = 0;

// The saved claim that most tests start from: its 24 hours are up at 2026-03-11T08:00:00.
constexpr const char* kClaimedAt = "2026-03-10T08:00:00";

// The menu scene with its daily-reward panel open, the clock at `clock`.
struct Daily : MenuScene {
    using MenuScene::MenuScene;
    // Both pointers are null until openAt has run.
    DailyRewards* rewards = nullptr;
    DailyRewardPanel* panel = nullptr;
    // Sets the clock before pressing the reward button, so the panel opens on that time, and runs
    // a frame before looking the panel up. It returns void because the ASSERT macros need that.
    void openAt(const std::string& clock) {
        open();
        rewards = engine::Shared::get<DailyRewards>();
        ASSERT_NE(rewards, nullptr);
        ASSERT_TRUE(rewards->setClock(clock));
        find<MainMenuController>()->DailyRewardBTn_click();
        g.frame();
        panel = find<DailyRewardPanel>();
    }
    // Days count from 1 and tiles from 0, so day 3 is tiles.at(2). Only the part's own active flag
    // is read, not those of its parents.
    bool tilePart(int day, int child) const {
        return panel->tiles.at(static_cast<size_t>(day - 1))->transform().child(child)->object().activeSelf();
    }
    bool claimShown() const { return panel->claimButton->activeSelf(); }
};

// Seconds for a date and time, meant for taking differences; text that does not parse fails the
// test.
long long at(const std::string& iso) {
    long long s = 0;
    EXPECT_TRUE(DailyRewards::parseIso(iso, s)) << iso;
    return s;
}

}  // namespace

// The offer hangs on the time since the last claim. At 07:59:59 the next morning, one second short
// of 24 hours, nothing is offered; 30 hours give day 4 and 50 hours go back to day 1. A clock 30
// hours behind the claim offers day 4 just as one 30 hours ahead does.
TEST(DailyReward, TheNextDayComesADayAfterAClaimAndTheCycleRestartsAfterTwo) {
    struct Case {
        int lastClaimed;
        const char* openedAt;
        // Zero means that no day can be claimed, and the claim button is then hidden.
        int offered;
    };
    // Claimed at 2026-03-10 08:00.
    for (const Case& c : std::vector<Case>{{3, "2026-03-10T20:00:00", 0},
                                           {3, "2026-03-11T07:59:59", 0},
                                           {3, "2026-03-11T14:00:00", 4},     // 30 hours later
                                           {3, "2026-03-12T10:00:00", 1},     // 50 hours later
                                           {7, "2026-03-11T14:00:00", 1},     // after the last day
                                           {3, "2026-03-09T02:00:00", 4}}) {  // the clock went back 30 hours
        SCOPED_TRACE(std::string(c.openedAt) + " after day " + std::to_string(c.lastClaimed));
        Daily d;
        SavedKeys::LastReward.write(c.lastClaimed);
        SavedKeys::LastRewardTime.write(kClaimedAt);
        d.openAt(c.openedAt);
        EXPECT_EQ(d.rewards->availableDay, c.offered);
        EXPECT_EQ(d.claimShown(), c.offered != 0);
        // The three marks follow different values. After day 3 and 50 hours, day 1 is marked
        // available while days 1 to 3 keep their claimed pictures and day 4 keeps the next-day
        // mark. After day 7 the next day would be 8, so no tile has that mark.
        for (int day = 1; day <= 7; ++day) {
            EXPECT_EQ(d.tilePart(day, DailyRewardPanel::kAvailableMarkChild), day == c.offered) << day;
            EXPECT_EQ(d.tilePart(day, DailyRewardPanel::kClaimedPictureChild), day <= c.lastClaimed) << day;
            EXPECT_EQ(d.tilePart(day, kNextDayMark), day == c.lastClaimed + 1) << day;
        }
    }
}

TEST(DailyReward, EachDayPaysItsGrantIntoTheShopWallet) {
    struct Case {
        int day;
        int coins;
        int diamonds;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{1, 1000, 0, "1,000 COINS"},
                                           {2, 2000, 0, "2,000 COINS"},
                                           {3, 2000, 10, "10 GEMS + 2,000 COINS"},
                                           {4, 5000, 0, "5,000 COINS"},
                                           {5, 3000, 20, "20 GEMS + 3,000 COINS"},
                                           {6, 5000, 30, "30 GEMS + 5,000 COINS"},
                                           {7, 10000, 50, "50 GEMS + 10,000 COINS"}}) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        Daily d;
        // Wallets that are not empty show that a grant is added, not written over: day 1 ends at
        // 1007 coins. TotalCoins is the other wallet and must stay at 100.
        SavedKeys::NumberOfCoins.write(7);
        SavedKeys::NumberOfDaimonds.write(1);
        SavedKeys::TotalCoins.write(100);
        // Day 1 needs no earlier claim. For the others, the day before was claimed 25.5 hours
        // before the clock below, which makes c.day the one on offer.
        if (c.day > 1) {
            SavedKeys::LastReward.write(c.day - 1);
            SavedKeys::LastRewardTime.write(kClaimedAt);
        }
        d.openAt("2026-03-11T09:30:00");
        ASSERT_EQ(d.rewards->availableDay, c.day);
        d.panel->ClaimReward();
        EXPECT_EQ(SavedKeys::NumberOfCoins.read(), 7 + c.coins);
        EXPECT_EQ(SavedKeys::NumberOfDaimonds.read(), 1 + c.diamonds);
        EXPECT_EQ(SavedKeys::TotalCoins.read(), 100);
        EXPECT_EQ(d.panel->rewardText->text, c.text);
        EXPECT_TRUE(d.panel->rewardPanel->activeSelf());
        EXPECT_EQ(SavedKeys::LastReward.read(), c.day);
        // The time saved is that of the rewards' own clock, which the single frame run since has
        // not moved by a whole second.
        EXPECT_EQ(SavedKeys::LastRewardTime.read(), "2026-03-11T09:30:00");
        EXPECT_EQ(SavedKeys::Day.read(), c.day);
        EXPECT_FALSE(d.claimShown());
        EXPECT_FALSE(d.tilePart(c.day, kNextDayMark));
        // A second claim the same day pays nothing.
        d.panel->ClaimReward();
        EXPECT_EQ(SavedKeys::NumberOfCoins.read(), 7 + c.coins);
    }
}

TEST(DailyReward, AClaimForAnotherDayIsRefused) {
    Daily d;
    d.openAt("2026-03-11T09:30:00");
    ASSERT_EQ(d.rewards->availableDay, 1);
    // Both refusals must leave the keys absent and the offer standing, or the claim of day 1 below
    // would fail.
    EXPECT_FALSE(d.rewards->claim(2));
    EXPECT_FALSE(d.rewards->claim(0));
    EXPECT_FALSE(SavedKeys::LastReward.present());
    EXPECT_FALSE(SavedKeys::LastRewardTime.present());
    EXPECT_TRUE(d.rewards->claim(1));
    // The granted claim uses up the offer, so the same day is refused the second time.
    EXPECT_FALSE(d.rewards->claim(1));
}

TEST(DailyReward, TheCountDownShowsTheTimeLeftAndOffersTheNextDayAtZero) {
    Daily d;
    SavedKeys::LastReward.write(2);
    SavedKeys::LastRewardTime.write(kClaimedAt);
    d.openAt("2026-03-11T06:58:58");
    Text* countdown = d.panel->countdownText.get();
    // The next day is due at 08:00:00, and from 06:58:58 that is 1 hour, 1 minute and 2 seconds.
    EXPECT_EQ(countdown->text, "01:01:02");
    EXPECT_FALSE(d.claimShown());
    // The clock runs a whole second per second of frames.
    d.rewards->setClock("2026-03-11T07:59:58");
    d.g.runFor(1.0);
    EXPECT_EQ(countdown->text, "00:00:01");
    d.g.runFor(1.0);
    EXPECT_EQ(countdown->text, "00:00:00");
    // Exactly 24 hours is enough, and the open panel offers day 3 without being opened again.
    EXPECT_EQ(d.rewards->availableDay, 3);
    EXPECT_TRUE(d.claimShown());
}

TEST(DailyReward, OneInstanceKeepsItsClockAcrossMenuStarts) {
    Daily d;
    d.openAt("2026-03-11T10:00:00");
    DailyRewards* first = d.rewards;
    // The menu starts a second time here; the shared instance must be the same object, with no
    // second one beside it.
    d.open();
    d.g.frame();
    EXPECT_EQ(engine::Shared::get<DailyRewards>(), first);
    EXPECT_EQ(d.g.scene().findObjectsOfType<DailyRewards>(true).size(), 1u);
    // Only the date and hour are compared, since the frames run in between may move the seconds.
    EXPECT_EQ(first->clockText().substr(0, 13), "2026-03-11T10");
}

TEST(DailyReward, StoredValuesOutsideTheCycleAreResetWithOneLine) {
    Daily d;
    SavedKeys::LastReward.write(9);
    SavedKeys::LastRewardTime.write("yesterday at noon");
    SavedKeys::Day.write(42);
    d.openAt("2026-03-11T10:00:00");
    EXPECT_EQ(d.rewards->availableDay, 1);
    EXPECT_EQ(SavedKeys::LastReward.read(), 0);
    // The time key is removed, while the two numbers go back to 0.
    EXPECT_FALSE(SavedKeys::LastRewardTime.present());
    EXPECT_EQ(SavedKeys::Day.read(), 0);
    EXPECT_EQ(d.g.log().count("LastReward 9"), 1);
    EXPECT_EQ(d.g.log().count("yesterday at noon"), 1);
    EXPECT_EQ(d.g.log().count("Day 42"), 1);
    // More frames must not report the same values again: the errors stay at three, one for each
    // bad key.
    d.g.runFor(0.5);
    EXPECT_EQ(d.g.log().errorCount(), 3);
}

TEST(DailyReward, DateTimesReadAsIso8601) {
    EXPECT_EQ(at("2026-03-11T10:00:00") - at("2026-03-10T08:00:00"), 26 * 3600);
    EXPECT_EQ(at("2024-03-01T00:00:00") - at("2024-02-28T00:00:00"), 2 * 86400);  // a leap year
    // The fraction and the offset are accepted but do not change the result: +05:00 is not
    // converted.
    EXPECT_EQ(at("2026-03-11T10:00:00.1234567+05:00"), at("2026-03-11T10:00:00"));
    EXPECT_EQ(at("2026-03-11 10:00:00Z"), at("2026-03-11T10:00:00"));
    EXPECT_EQ(DailyRewards::formatIso(at("1999-12-31T23:59:59")), "1999-12-31T23:59:59");
    long long s = 0;
    // Among these are 29 February in a year that is not a leap year, month 13, hour 24, a date
    // with no time, and a point with no digits after it.
    for (const char* bad : {"", "2026-02-29T10:00:00", "2026-13-01T00:00:00", "2026-03-11T24:00:00", "2026-03-11",
                            "2026-03-11T10:00:00junk", "2026-03-11T10:00:00."})
        EXPECT_FALSE(DailyRewards::parseIso(bad, s)) << bad;
}

TEST(DailyReward, WithoutAWindowTheClockStartsAtAFixedDateSoARunRepeats) {
    Daily d;
    d.open();
    DailyRewards* rewards = engine::Shared::get<DailyRewards>();
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->clockText(), "2026-01-01T12:00:00");
    d.find<MainMenuController>()->DailyRewardBTn_click();
    // Two seconds of frames are all that moves the clock, so the claim below is saved at 12:00:02
    // on every run.
    d.g.runFor(2.0);
    d.find<DailyRewardPanel>()->ClaimReward();
    EXPECT_EQ(SavedKeys::LastRewardTime.read(), "2026-01-01T12:00:02");
}

TEST(DailyReward, ACycleOfNoDaysIsRefusedAndTheStoredClaimKept) {
    for (const char* days : {"0", "-1"}) {
        SCOPED_TRACE(days);
        // The override gives the component a cycle it cannot use, and it falls back to 7 days.
        // Under a cycle of 0 days the stored day 3 would lie outside the range, so the fallback
        // has to come before the stored claim is judged.
        Daily d({{"DailyRewards", "cycleDays", days}});
        SavedKeys::LastReward.write(3);
        SavedKeys::LastRewardTime.write(kClaimedAt);
        d.openAt("2026-03-11T09:30:00");
        EXPECT_EQ(d.rewards->cycleDays, 7);
        EXPECT_EQ(d.rewards->availableDay, 4);
        EXPECT_EQ(SavedKeys::LastReward.read(), 3);
        EXPECT_EQ(d.g.log().count("does not fit"), 1);
    }
}

// Frames that do not add up to whole seconds: the part past each second
// counts toward the next one, so twelve seconds of 0.4 s frames move the
// clock twelve seconds, not ten.
TEST(DailyReward, TheClockKeepsPaceWhenFramesDoNotAddUpToWholeSeconds) {
    // At 2.5 frames a second each frame lasts 0.4 s. A second is passed on the third frame, at 1.2
    // s; dropping the 0.2 s left over each time would count only 12 / 1.2 = 10 seconds.
    testing_support::TestGame g{1, 2.5};
    auto* rewards = createObject("DailyRewards")->addComponent<DailyRewards>();
    ASSERT_TRUE(rewards->setClock("2026-03-11T10:00:00"));
    g.runFor(12.0);
    EXPECT_EQ(rewards->clockText(), "2026-03-11T10:00:12");
}
