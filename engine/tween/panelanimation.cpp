/*
 * Plays one of two motions by remembering its name and start time; nothing is stepped per frame.
 * Progress, alpha and scale are worked out from the unscaled clock whenever they are asked for. A
 * finished motion stays current, so its end look holds until another is played.
 */
#include "engine/tween/panelanimation.h"

#include <algorithm>

#include "engine/animation/frameclock.h"

namespace engine {

const FieldTable& PanelAnimation::publishedFields() {
    using C = PanelAnimation;
    static const FieldTable table = publish<C>({
        {"introDuration", [](C& c) { return &c.intro.duration; }},
        {"outroDuration", [](C& c) { return &c.outro.duration; }},
    });
    return table;
}

PanelAnimation::PanelAnimation() {
    operation("PlayIntro", [this](const Value&) { playIntro(); });
    operation("PlayOutro", [this](const Value&) { playOutro(); });
}

// Playing again while it runs restarts it from the beginning, and counts again.
void PanelAnimation::playIntro() {
    current_ = kIntro;
    startedAt_ = FrameClock::unscaledTime(*this);
    ++intros_;
}

void PanelAnimation::playOutro() {
    current_ = kOutro;
    startedAt_ = FrameClock::unscaledTime(*this);
    ++outros_;
}

bool PanelAnimation::play(const std::string& name) {
    if (name == kIntro) playIntro();
    else if (name == kOutro) playOutro();
    else return false;
    return true;
}

bool PanelAnimation::isPlaying() const { return motion() && progress() < 1.0f; }

float PanelAnimation::progress() const {
    const PanelMotion* m = motion();
    if (!m) return 1.0f;
    // Returning here also keeps a zero duration out of the division below.
    if (m->duration <= 0.0f) return 1.0f;
    double t = (FrameClock::unscaledTime(*this) - startedAt_) / m->duration;
    // The tolerance is added to the fraction, not to seconds, so a frame landing a hair short
    // still counts as finished.
    if (t + FrameClock::kTolerance >= 1.0) return 1.0f;
    return static_cast<float>(std::max(0.0, t));
}

float PanelAnimation::alpha() const {
    const PanelMotion* m = motion();
    // Before the first play the panel is drawn opaque, and scale() likewise gives 1.
    if (!m) return 1.0f;
    // Half way through the default outro this is 1 + (0 - 1) * 0.5 = 0.5.
    return m->fromAlpha + (m->toAlpha - m->fromAlpha) * progress();
}

float PanelAnimation::scale() const {
    const PanelMotion* m = motion();
    if (!m) return 1.0f;
    return m->fromScale + (m->toScale - m->fromScale) * progress();
}

const PanelMotion* PanelAnimation::motion() const {
    if (current_ == kIntro) return &intro;
    if (current_ == kOutro) return &outro;
    return nullptr;
}

}  // namespace engine
