// The daily reward's state and clock, kept for the whole run (one instance: a
// copy made by a later menu scene destroys itself). In a window the clock starts
// at the local date and time when first used, elsewhere at kFixedStart; then it
// runs on the frame time, one whole second at a time. A claim stores the day
// under "LastReward" and the clock under "LastRewardTime"; the panel in the
// menu pays the grant.
#pragma once
#include <string>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"

class DailyRewards : public engine::Component {
    FPS_COMPONENT(DailyRewards)
public:
    static constexpr int kSecondsPerDay = 24 * 60 * 60;
    static constexpr int kCycleDays = 7;
    // Where the clock starts when the game runs without a window.
    static constexpr const char* kFixedStart = "2026-01-01T12:00:00";


    DailyRewards();


    static const engine::FieldTable& publishedFields();

    void awake() override;
    void update() override;

    // Works out which day can be claimed now (0: none) and keeps it in availableDay.
    int checkAvailability();
    // Claims `day`; refused (false, nothing stored) unless it is the available day.
    bool claim(int day);
    // Seconds from the clock to 24 hours after the last claim; not positive once due
    // (and when nothing was ever claimed).
    long long secondsUntilNext();

    // The clock as ISO 8601 text ("2026-12-24T21:30:00"); setting it moves the clock there.
    std::string clockText();
    bool setClock(const std::string& iso);

    // "YYYY-MM-DDTHH:MM:SS", optionally with fractional seconds and a zone suffix
    // (read and ignored: the clock is local time). False for anything else.
    static bool parseIso(const std::string& text, long long& secondsOut);
    static std::string formatIso(long long seconds);

    // Days in the cycle; after the last one the cycle starts again at day 1.
    int cycleDays = kCycleDays;
    int availableDay = 0;

private:
    long long now();
    // The stored day and time of the last claim, mended when they are out of range.
    int lastReward();
    bool lastRewardTime(long long& out);

    bool clockSet_ = false;
    long long clock_ = 0;
    double accumulator_ = 0;
};
