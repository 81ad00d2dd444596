/*
 * Shows the daily-reward tiles and pays the claimed day's grant into the wallet. The day on offer
 * and the time left come from the shared DailyRewards instance, which is looked up at each use and
 * may be null. ClaimReward() has that component store the claim before anything is paid, then
 * redraws the tiles from the saved values. update() drives the count-down and, once it has run
 * out, checks availability again and refreshes the tiles.
 */
#include "game/menus/dailyrewardpanel.h"

#include <cstdio>

#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/transform.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/core/showobject.h"
#include "game/core/wallet.h"
#include "game/menus/childobject.h"
#include "game/menus/dailyrewards.h"

using namespace engine;

namespace {

constexpr DailyRewardPanel::Grant kGrants[] = {
    {1000, 0}, {2000, 0}, {2000, 10}, {5000, 0}, {3000, 20}, {5000, 30}, {10000, 50},
};
constexpr int kGrantDays = static_cast<int>(sizeof kGrants / sizeof kGrants[0]);

// A comma goes before a digit when the count of digits left, itself included, divides by three.
// For 10000 that happens at i = 2, with three left, which gives 10,000.
std::string withThousands(int n) {
    // Widened before the sign is dropped, because the lowest int has no positive counterpart that
    // fits an int.
    std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

}  // namespace

DailyRewardPanel::Grant DailyRewardPanel::grantFor(int day) {
    if (day < 1 || day > kGrantDays) return {0, 0};
    return kGrants[day - 1];
}

std::string DailyRewardPanel::grantText(Grant g) {
    std::string coins = withThousands(g.coins) + " COINS";
    return g.diamonds > 0 ? std::to_string(g.diamonds) + " GEMS + " + coins : coins;
}

const engine::FieldTable& DailyRewardPanel::publishedFields() {
    using C = DailyRewardPanel;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, tiles),
        FPS_FIELD(C, claimButton),
        FPS_FIELD(C, rewardPanel),
        FPS_FIELD(C, rewardText),
        FPS_FIELD(C, popUpPictures),
        FPS_FIELD(C, rewardPictures),
        FPS_FIELD(C, countdownText),
    });
    return table;
}

DailyRewardPanel::DailyRewardPanel() {
    operation("ClaimReward", [this](const Value&) { ClaimReward(); });
    operation("CloseRewardPanel", [this](const Value&) { CloseRewardPanel(); });
    operation("CloseDailyReward", [this](const Value&) { CloseDailyReward(); });
    operation("RefreshTiles", [this](const Value&) { RefreshTiles(); });
}

DailyRewards* DailyRewardPanel::rewards() const { return engine::Shared::get<DailyRewards>(); }

void DailyRewardPanel::onEnable() { showRewardPicture(); }

// The stored Day indexes the pictures directly, and 0 is the picture before the first claim, so
// showing day 7 takes eight pictures. An empty list leaves the stored value alone.
void DailyRewardPanel::showRewardPicture() {
    int day = SavedKeys::Day.read();
    if (!rewardPictures.empty() && (day < 0 || day >= static_cast<int>(rewardPictures.size()))) {
        Log::error("DailyRewardPanel: stored Day " + std::to_string(day) + " has no reward picture; it is reset to 0");
        SavedKeys::Day.write(0);
        day = 0;
    }
    for (size_t i = 0; i < rewardPictures.size(); ++i) show(rewardPictures[i], static_cast<int>(i) == day);
}

void DailyRewardPanel::start() {
    if (!rewards()) {
        Log::error("DailyRewardPanel: no DailyRewards in the run; the daily reward cannot be claimed");
        return;
    }
    rewards()->checkAvailability();
    RefreshTiles();
}

// Tile i stands for day i + 1. With LastReward 2 and day 3 available, tiles 1 and 2 get the
// claimed picture and tile 3 both other marks. Without a DailyRewards the available day counts as
// 0, which hides the claim button.
void DailyRewardPanel::RefreshTiles() {
    DailyRewards* r = rewards();
    const int available = r ? r->availableDay : 0;
    const int last = SavedKeys::LastReward.read();
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        show(childOf(tiles[i], kAvailableMarkChild), day == available);
        show(childOf(tiles[i], kClaimedPictureChild), day <= last);
        show(childOf(tiles[i], kNextDayMarkChild), day == last + 1);
    }
    show(claimButton, available != 0);
}

void DailyRewardPanel::ClaimReward() {
    DailyRewards* r = rewards();
    if (!r) return;
    // Worked out afresh, as the clock may have moved since the tiles were drawn. When nothing is
    // due this is 0, which claim() refuses.
    const int day = r->checkAvailability();
    if (!r->claim(day)) return;
    // The claim is already stored by now, so pressing again is refused and cannot pay the same day
    // twice.
    const Grant g = grantFor(day);
    wallet::add(SavedKeys::NumberOfCoins, g.coins);
    if (g.diamonds != 0) wallet::add(SavedKeys::NumberOfDaimonds, g.diamonds);
    for (const auto& p : popUpPictures) show(p, false);
    if (!popUpPictures.empty()) show(popUpPictures.front(), true);
    show(rewardPanel, true);
    if (rewardText) rewardText->text = grantText(g);
    RefreshTiles();
    if (day >= 1 && day <= static_cast<int>(tiles.size()))
        show(childOf(tiles[static_cast<size_t>(day - 1)], kNextDayMarkChild), false);
    SavedKeys::Day.write(day);
}

void DailyRewardPanel::CloseRewardPanel() { show(rewardPanel, false); }

void DailyRewardPanel::CloseDailyReward() { object().setActive(false); }

void DailyRewardPanel::update() {
    if (!countdownText || !countdownText->object().activeInHierarchy() || !rewards()) return;
    const long long left = rewards()->secondsUntilNext();
    if (left > 0) {
        // For 3725 seconds left: 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, shown as
        // 01:02:05.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
        countdownText->text = buf;
        return;
    }
    // Reached on each frame while a reward is due or none was ever claimed, so the claim button
    // appears without reopening the panel.
    countdownText->text = "00:00:00";
    rewards()->checkAvailability();
    RefreshTiles();
}
