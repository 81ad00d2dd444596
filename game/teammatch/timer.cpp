#include "game/teammatch/timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/ui/text.h"
#include "game/core/gameevents.h"

using namespace engine;

namespace {

constexpr const char* kTickOperation = "tick";

std::string twoDigits(float value) {
    const double whole = std::round(static_cast<double>(value));
    char buf[64];
    // The sign is written apart because a width of 02 would count it: -1 must give "-01", not
    // "-1". A value such as -0.4 rounds to zero and gets no sign. The largest float has 39 digits,
    // which fits the buffer.
    std::snprintf(buf, sizeof buf, "%s%02.0f", whole < 0 ? "-" : "", std::fabs(whole));
    return buf;
}

}  // namespace

const engine::FieldTable& Timer::publishedFields() {
    using C = Timer;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, durationInMinutes),
        FPS_FIELD(C, SecRemaining),
        FPS_FIELD(C, minutesRemaining),
        FPS_FIELD(C, isCountingDown),
    });
    return table;
}

Timer::Timer() {
    operation("Begin", [this](const Value&) { Begin(); });
    operation(kTickOperation, [this](const Value&) { tick(); });
}

void Timer::start() { Begin(); }

void Timer::Begin() {
    if (isCountingDown) return;
    // A length below zero would end the match at once, as a paid loss.
    if (!std::isfinite(durationInMinutes) || durationInMinutes < 0.0f) {
        Log::error("Timer: durationInMinutes " +
                   std::string(std::isfinite(durationInMinutes) ? "is below 0" : "is not a number of minutes") +
                   "; the match runs " + twoDigits(kDefaultMinutes) + " minutes");
        durationInMinutes = kDefaultMinutes;
    }
    isCountingDown = true;
    minutesRemaining = durationInMinutes;
    // Shows the full match length from the first frame instead of whatever the
    // scene's text held.
    showClock();
    invoke(kTickOperation, kTickSeconds);
}

void Timer::tick() {
    SecRemaining -= 1.0f;
    showClock();
    if (SecRemaining > 0.0f) {
        invoke(kTickOperation, kTickSeconds);
    } else if (minutesRemaining > 0.0f) {
        SecRemaining = kSecondsPerMinute;
        minutesRemaining -= 1.0f;
        invoke(kTickOperation, kTickSeconds);
    } else {
        isCountingDown = false;
        GameEvents::current().matchTimeOver.raise();
    }
}

std::string Timer::clockText(float minutes, float seconds) { return twoDigits(minutes) + ":" + twoDigits(seconds); }

void Timer::showClock() {
    // The seconds start at 0, so the first tick counts them to -1 before the
    // roll-over; the clock shows the full minute then rather than "-01".
    GameEvents::current().matchClockShown.raise(MatchClock{clockText(minutesRemaining, std::max(SecRemaining, 0.0f))});
}
