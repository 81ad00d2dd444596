/*
 * Keeps a clock in whole seconds of local time and decides from it, and from the saved day and
 * time of the last claim, which day can be claimed. now() sets the clock on first use and update()
 * moves it on, so readers go through now(). checkAvailability() gets the saved values through
 * lastReward() and lastRewardTime(), which mend damaged ones first. claim() repeats that check,
 * stores the new day and time, and leaves payment to its caller. Times are ISO text in the store
 * and seconds since 1970 in the arithmetic.
 */
#include "game/menus/dailyrewards.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "game/core/savedkeys.h"

using namespace engine;

namespace {

// Summed frame times fall a hair short of a whole second.
constexpr double kTickTolerance = 1e-6;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last in its year.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // falls in era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 0 for 1 March itself and 306 for 1 January.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days, and 719468 is the count from 1 March of year 0 to
    // 1970-01-01, which therefore comes out as 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of daysFromCivil(), using the same eras and March-based years.
void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999, which gives year 399; dividing 146096 directly would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool leap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned daysInMonth(long long y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// Reads exactly n digits at a fixed position. On failure `out` may hold a partial number, so
// callers must not use it.
bool digits(const std::string& s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

const engine::FieldTable& DailyRewards::publishedFields() {
    using C = DailyRewards;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<DailyRewards>()},
        {"clock", [](C& c) { return c.clockText(); }, [](C& c, const std::string& text) { return c.setClock(text); }},
        // A cycle of no days would reset every stored claim as out of range.
        {"cycleDays", [](const C& c) { return c.cycleDays; },
         [](C& c, int days) {
             if (days < 1) return false;
             c.cycleDays = days;
             return true;
         }},
        FPS_FIELD(C, availableDay),
    });
    return table;
}

DailyRewards::DailyRewards() {
    operation("checkAvailability", [this](const Value&) { checkAvailability(); });
    operation("claim", [this](const Value& v) { claim(v.asInt()); });
}

void DailyRewards::awake() {
    // One copy for the whole run: a later one (the menu scene built again) goes.
    if (!engine::Shared::setIfNone(this)) {
        destroy(&object());
        return;
    }
    object().keepAcrossScenes();
}

void DailyRewards::update() {
    accumulator_ += Time::unscaledDeltaTime();
    // Whole seconds only; the remainder carries over so the clock keeps pace.
    while (accumulator_ + kTickTolerance >= 1.0) {
        // Makes sure the clock has its starting value before the step; otherwise a later first
        // call of now() would overwrite the added second.
        now();
        clock_ += 1;
        // The tolerance can let a tick through just under 1.0, which would leave a tiny negative
        // remainder.
        accumulator_ = std::max(0.0, accumulator_ - 1.0);
    }
}

long long DailyRewards::now() {
    if (!clockSet_ && !App::wallClock()) {
        // No window: a fixed start, so a headless run repeats exactly.
        parseIso(kFixedStart, clock_);
        clockSet_ = true;
    }
    if (!clockSet_) {
        std::time_t t = std::time(nullptr);
        // The local calendar fields are counted as they stand, with no zone conversion, so clock_
        // matches what a local clock on the wall shows.
        std::tm local{};
        localtime_r(&t, &local);
        clock_ = daysFromCivil(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                               static_cast<unsigned>(local.tm_mday)) *
                     kSecondsPerDay +
                 local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
        clockSet_ = true;
    }
    return clock_;
}

std::string DailyRewards::clockText() { return formatIso(now()); }

bool DailyRewards::setClock(const std::string& iso) {
    // Parsed into a temporary, so refused text leaves the clock untouched.
    long long s = 0;
    if (!parseIso(iso, s)) return false;
    clock_ = s;
    clockSet_ = true;
    accumulator_ = 0;
    return true;
}

bool DailyRewards::parseIso(const std::string& t, long long& out) {
    int y, mo, d, h, mi, s;
    // The length test comes before the separators are indexed; the first digits() call checks its
    // own bounds.
    if (!digits(t, 0, 4, y) || t.size() < 19 || t[4] != '-' || !digits(t, 5, 2, mo) || t[7] != '-' ||
        !digits(t, 8, 2, d) || (t[10] != 'T' && t[10] != ' ') || !digits(t, 11, 2, h) || t[13] != ':' ||
        !digits(t, 14, 2, mi) || t[16] != ':' || !digits(t, 17, 2, s))
        return false;
    // The month is checked first because daysInMonth() indexes its table with it. A 29 February
    // passes only in leap years.
    if (mo < 1 || mo > 12 || d < 1 || d > static_cast<int>(daysInMonth(y, static_cast<unsigned>(mo))) || h > 23 ||
        mi > 59 || s > 59)
        return false;
    size_t i = 19;
    // A fraction needs at least one digit and is dropped, not rounded.
    if (i < t.size() && t[i] == '.') {
        ++i;
        size_t first = i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
        if (i == first) return false;
    }
    if (i < t.size()) {
        int zh, zm;
        const std::string zone = t.substr(i);
        const bool utc = zone == "Z";
        // The suffix must be the whole rest of the text, such as Z or +02:00, so trailing
        // characters make the parse fail.
        const bool offset = zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && digits(zone, 1, 2, zh) &&
                            zone[3] == ':' && digits(zone, 4, 2, zm) && zh <= 23 && zm <= 59;
        if (!utc && !offset) return false;
    }
    out = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * kSecondsPerDay + h * 3600LL +
          mi * 60LL + s;
    return true;
}

std::string DailyRewards::formatIso(long long seconds) {
    long long days = seconds / kSecondsPerDay;
    long long rest = seconds % kSecondsPerDay;
    // Times before 1970 leave a negative remainder, so a day is borrowed: -1 becomes day -1 with
    // 86399 seconds, or 1969-12-31T23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    long long y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld", y, m, d, rest / 3600, rest / 60 % 60,
                  rest % 60);
    return buf;
}

int DailyRewards::lastReward() {
    const int day = SavedKeys::LastReward.read();
    if (day < 0 || day > cycleDays) {
        Log::error("DailyRewards: stored LastReward " + std::to_string(day) + " is outside the " +
                   std::to_string(cycleDays) + "-day cycle; it is reset to 0");
        SavedKeys::LastReward.write(0);
        return 0;
    }
    return day;
}

bool DailyRewards::lastRewardTime(long long& out) {
    if (!SavedKeys::LastRewardTime.present()) return false;
    const std::string text = SavedKeys::LastRewardTime.read();
    if (parseIso(text, out)) return true;
    Log::error("DailyRewards: stored LastRewardTime \"" + text.substr(0, 40) +
               "\" is not a date and time; it is cleared and day 1 is offered");
    // Removing the unreadable text makes later calls take the never-claimed path instead of
    // logging the same error again.
    Store::deleteKey(SavedKeys::LastRewardTime.text);
    return false;
}

int DailyRewards::checkAvailability() {
    const int last = lastReward();
    long long claimedAt = 0;
    if (!lastRewardTime(claimedAt)) {
        availableDay = 1;
        return availableDay;
    }
    // Whole days of 24 hours, not calendar dates: 23 hours after a claim gives 0, 30 hours gives 1
    // and 48 hours gives 2.
    const long long days = std::llabs(now() - claimedAt) / 3600 / 24;
    if (days == 0) availableDay = 0;
    else if (days == 1) availableDay = last >= cycleDays ? 1 : last + 1;
    else availableDay = 1;
    return availableDay;
}

bool DailyRewards::claim(int day) {
    checkAvailability();
    // The lower bound matters when nothing is due: availableDay is then 0, and a request for day 0
    // would otherwise match it.
    if (day < 1 || day != availableDay) {
        Log::info("DailyRewards: day " + std::to_string(day) + " cannot be claimed now");
        return false;
    }
    SavedKeys::LastReward.write(day);
    SavedKeys::LastRewardTime.write(formatIso(now()));
    availableDay = 0;
    return true;
}

long long DailyRewards::secondsUntilNext() {
    long long claimedAt = 0;
    if (!lastRewardTime(claimedAt)) return 0;
    return claimedAt + kSecondsPerDay - now();
}
