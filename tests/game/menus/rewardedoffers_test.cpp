// The rewarded offers of the menus: paid only once their video has played to its end, and
// kept to their cooldowns and daily caps (content/offers.json).
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/menus/dailyrewards.h"
#include "game/menus/rewardedoffers.h"
#include "packages/services/adsservice.h"
#include "support/menuscene.h"

using testing_support::MenuScene;

namespace {

const std::string kFreeCash = "MenuCanvas/ShopPenel/Window/GoldPanel/FreeCash";
const std::string kVideo = "MenuCanvas/VideoScreen";

struct Offers : MenuScene {
    Offers() {
        SavedKeys::TotalCoins.write(100);
        open();
        EXPECT_TRUE(press("MenuCanvas/MainMenuPanel/ShopButton"));
        EXPECT_TRUE(press("MenuCanvas/ShopPenel/Window/GoldTab"));
    }
    int coins() const { return SavedKeys::TotalCoins.read(); }
    std::string notice() const {
        engine::SceneObject* o = object("MenuCanvas/OfferNotice");
        return o && o->activeSelf() ? o->getComponent<engine::Text>()->text : "";
    }
    // Presses the offer and lets its video play to its end (5 s and a frame).
    bool watchFreeCash() {
        if (!press(kFreeCash)) return false;
        g.runFor(5.1);
        return true;
    }
    void clockAt(const std::string& iso) { ASSERT_TRUE(engine::Shared::get<DailyRewards>()->setClock(iso)); }
};

}  // namespace

TEST(RewardedOffers, PayOnlyOnceTheVideoHasPlayedToItsEnd) {
    Offers o;
    ASSERT_TRUE(o.press(kFreeCash));
    o.g.runFor(0.2);
    EXPECT_TRUE(o.shown(kVideo));
    o.g.runFor(4.5);
    EXPECT_EQ(o.coins(), 100) << "paid before the video ended";
    EXPECT_EQ(o.object(kVideo + "/Window/Countdown")->getComponent<engine::Text>()->text, "REWARD IN 1");
    o.g.runFor(0.5);
    EXPECT_FALSE(o.shown(kVideo));
    EXPECT_EQ(o.coins(), 1100);
    EXPECT_EQ(services::AdsService::current().rewardedRequests().back(), "FreeCash");
}

TEST(RewardedOffers, AVideoClosedEarlyPaysNothingAndCountsNothing) {
    Offers o;
    ASSERT_TRUE(o.press(kFreeCash));
    o.g.runFor(2.0);
    ASSERT_TRUE(o.press(kVideo + "/Window/CloseVideo"));
    o.g.runFor(6.0);
    EXPECT_EQ(o.coins(), 100);
    EXPECT_FALSE(o.shown(kVideo));
    // Nothing was paid, so there is no cooldown to wait out.
    ASSERT_TRUE(o.watchFreeCash());
    EXPECT_EQ(o.coins(), 1100);
}

TEST(RewardedOffers, FreeCoinsWaitFiveMinutesBetweenVideosAndPayFiveTimesADay) {
    Offers o;
    o.clockAt("2026-03-01T09:00:00");
    ASSERT_TRUE(o.watchFreeCash());
    EXPECT_EQ(o.coins(), 1100);
    // Pressed again at once: refused, and said so.
    ASSERT_TRUE(o.press(kFreeCash));
    EXPECT_EQ(o.notice(), "AGAIN IN 05:00");
    o.g.runFor(5.1);
    EXPECT_EQ(o.coins(), 1100);
    EXPECT_FALSE(o.shown(kVideo));
    EXPECT_EQ(o.notice(), "") << "the notice stays 3 s";
    // Pressed 35 times over the day, five minutes apart: five are paid.
    for (int i = 0; i < 35; ++i) {
        o.clockAt("2026-03-01T" + std::to_string(10 + i / 10) + ":" + std::to_string(10 + (i % 10) * 5) + ":00");
        ASSERT_TRUE(o.watchFreeCash());
    }
    EXPECT_EQ(o.coins(), 5100);
    ASSERT_TRUE(o.press(kFreeCash));
    EXPECT_EQ(o.notice(), "AGAIN TOMORROW");
    // The next day pays again.
    o.clockAt("2026-03-02T08:00:00");
    ASSERT_TRUE(o.watchFreeCash());
    EXPECT_EQ(o.coins(), 6100);
}
