/*
 * Turns a press on an offer into a rewarded video and then into a payment. Watch asks refusal
 * first and either shows the reason or hands the advertising service a callback that calls pay
 * once the video was watched. pay saves the time and the day's count under the grant's keys, which
 * refusal reads on the next press, and then calls the menu's method for that grant.
 */
#include "game/menus/rewardedoffers.h"

#include <algorithm>
#include <cstdio>

#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/menus/dailyrewards.h"
#include "game/menus/mainmenucontroller.h"
#include "packages/services/adsservice.h"

namespace {

// "2026-01-01T12:00:00" -> "2026-01-01": the day a payment counts toward.
std::string dayOf(const std::string& iso) { return iso.substr(0, std::min<size_t>(iso.size(), 10)); }

// Hours appear only when there are any: 299 seconds give "04:59", 3725 give "1:02:05".
std::string clockOf(long long seconds) {
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    char buf[32];
    if (h > 0) std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, s);
    else std::snprintf(buf, sizeof buf, "%02lld:%02lld", m, s);
    return buf;
}

}  // namespace

const engine::FieldTable& RewardedOffers::publishedFields() {
    using C = RewardedOffers;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, menu),
        FPS_FIELD(C, notice),
    });
    return table;
}

RewardedOffers::RewardedOffers() {
    operation("Watch", [this](const engine::Value& v) { Watch(v.asString()); });
}

const RewardedOffers::Rule* RewardedOffers::ruleFor(const std::string& grant) const {
    auto it = std::find_if(rules.begin(), rules.end(), [&](const Rule& r) { return r.grant == grant; });
    return it == rules.end() ? nullptr : &*it;
}

// Without a DailyRewards instance, or when its text cannot be parsed, the clock reads the fixed
// start time.
long long RewardedOffers::clockNow() {
    long long seconds = 0;
    DailyRewards* rewards = engine::Shared::get<DailyRewards>();
    const std::string text = rewards ? rewards->clockText() : DailyRewards::kFixedStart;
    if (!DailyRewards::parseIso(text, seconds)) DailyRewards::parseIso(DailyRewards::kFixedStart, seconds);
    return seconds;
}

// The cooldown is checked before the cap, so while both hold the player is told the remaining
// wait.
std::string RewardedOffers::refusal(const std::string& grant, long long now) const {
    const Rule* rule = ruleFor(grant);
    if (!rule) return "NO SUCH OFFER";
    const std::string last = SavedKeys::offerLastPaid(grant).read();
    long long lastSeconds = 0;
    // A stored time that is no time (an edited store) counts as never paid.
    if (last.empty() || !DailyRewards::parseIso(last, lastSeconds)) return {};
    // A clock set back before the last payment waits no longer than one cooldown.
    const long long since = std::max(0LL, now - lastSeconds);
    // With a cooldown of 300 and a payment 100 seconds ago this says "AGAIN IN 03:20"; at exactly
    // 300 the offer is open again.
    if (rule->cooldownSeconds > 0 && since < rule->cooldownSeconds)
        return "AGAIN IN " + clockOf(rule->cooldownSeconds - since);
    // The saved count matters only if the last payment was on the same calendar day, so nothing
    // has to reset it at midnight.
    const bool sameDay = dayOf(last) == dayOf(DailyRewards::formatIso(now));
    if (rule->dailyCap > 0 && sameDay && SavedKeys::offerPaidToday(grant).read() >= rule->dailyCap)
        return "AGAIN TOMORROW";
    return {};
}

void RewardedOffers::update() {
    if (notice && notice->object().activeSelf() && engine::Time::unscaledTime() >= noticeUntil_)
        notice->object().setActive(false);
}

void RewardedOffers::Watch(const std::string& grant) {
    const std::string why = refusal(grant, clockNow());
    if (!why.empty()) {
        if (notice) {
            notice->text = why;
            notice->object().setActive(true);
            noticeUntil_ = engine::Time::unscaledTime() + kNoticeSeconds;
        }
        engine::Log::info("RewardedOffers: " + grant + " refused: " + why);
        return;
    }
    if (notice) notice->object().setActive(false);
    // The answer can come after this object is gone, so the callback holds a Ref that it checks,
    // not a bare pointer.
    engine::Ref<RewardedOffers> self(this);
    services::AdsService::current().showRewarded(grant, [self, grant](bool watched) {
        if (RewardedOffers* offers = self.get(); offers && watched) offers->pay(grant);
    });
}

void RewardedOffers::pay(const std::string& grant) {
    // The clock is read again here, so the cooldown runs from the payment, not from the press.
    const long long now = clockNow();
    const std::string nowText = DailyRewards::formatIso(now);
    const SavedKey<std::string> last = SavedKeys::offerLastPaid(grant);
    const SavedKey<int> count = SavedKeys::offerPaidToday(grant);
    // A count from an earlier day starts over: 3 left from yesterday becomes 1 after this payment.
    // A negative saved count is taken as 0.
    const int before = dayOf(last.read()) == dayOf(nowText) ? std::max(0, count.read()) : 0;
    // At the largest int the count stays put, as adding one would overflow.
    count.write(before < 0x7fffffff ? before + 1 : before);
    // Written only after the old date has been compared above.
    last.write(nowText);
    MainMenuController* m = menu.get();
    if (!m) return;
    if (grant == "FreeCash") m->FreeCash();
    else if (grant == "FreeGems") m->FreeGems();
    else if (grant == "FreeGrenades") m->FreeGrenades();
    else if (grant == "FreeAdraneline") m->freeAdrenaline();
    else if (grant == "Reward") m->Reward();
    else if (grant == "unlockmode") m->unlockmode();
}
