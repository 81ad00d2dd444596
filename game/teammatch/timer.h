// The clock of a team match. It counts down in whole seconds from the scene's
// match length, shows minutes:seconds (GameEvents::matchClockShown; the match
// manager writes its clock text) and says when it reaches zero (`matchTimeOver`). Ticks are invoked on game
// time, so pausing (time scale 0) holds the clock.
#pragma once
#include <string>

#include "engine/objects/component.h"

class Timer : public engine::Component {
    FPS_COMPONENT(Timer)
public:
    static constexpr float kTickSeconds = 1.0f;
    static constexpr float kSecondsPerMinute = 60.0f;
    static constexpr float kDefaultMinutes = 60.0f;

    Timer();

    static const engine::FieldTable& publishedFields();

    void start() override;

    // Starts the clock unless it already runs.
    void Begin();
    // Advances the clock by one second.
    void tick();

    // "{0:00}:{1:00}": each part rounded to a whole number, at least two
    // digits, a minus sign before negative values.
    static std::string clockText(float minutes, float seconds);

    float durationInMinutes = kDefaultMinutes;
    float SecRemaining = 0.0f;
    float minutesRemaining = 0.0f;
    bool isCountingDown = false;

private:
    void showClock();
};
