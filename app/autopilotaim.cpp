#include "app/autopilotaim.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr float kDegrees = 57.2957795f;
// The view eases towards the look input at this rate per second (the look controllers').
constexpr float kViewEasing = 12.5f;
// The part of the remaining turn made each frame: a thumb slows as the aim closes.
constexpr float kCloseRate = 0.35f;
// Within this the thumb lifts: the aim assistance may take over.
constexpr float kSteady = 0.5f;
// The aim error shrinks as the player settles on the target.
constexpr float kSettleSeconds = 1.2f;
}  // namespace

float yawOf(engine::Vec3 d) { return std::atan2(d.x, d.z) * kDegrees; }

float pitchOf(engine::Vec3 d) {
    const float len = d.magnitude();
    return len > 0 ? std::asin(std::clamp(d.y / len, -1.0f, 1.0f)) * kDegrees : 0;
}

float turnBetween(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

void AutopilotAim::setSensitivity(float x, float y) {
    if (x > 0) sensX_ = x;
    if (y > 0) sensY_ = y;
}

void AutopilotAim::newAim(engine::RandomSource& random, float errorDegrees) {
    offYaw_ = random.range(-errorDegrees, errorDegrees);
    offPitch_ = random.range(-errorDegrees, errorDegrees) * 0.5f;
}

void AutopilotAim::rest() { leadYaw_ = leadPitch_ = 0; }

LookAxes AutopilotAim::toward(engine::Vec3 eye, engine::Vec3 forward, engine::Vec3 point, double dt,
                              float degreesPerSecond) {
    const auto t = static_cast<float>(dt);
    const float settle = std::exp(-t / kSettleSeconds);
    offYaw_ *= settle;
    offPitch_ *= settle;
    const engine::Vec3 to = point - eye;
    const float yawErr = turnBetween(yawOf(forward), yawOf(to) + offYaw_);
    const float pitchErr = pitchOf(to) + offPitch_ - pitchOf(forward);
    // What was pushed but not yet shown comes anyway.
    const float keep = std::max(0.0f, 1.0f - kViewEasing * t);
    leadYaw_ *= keep;
    leadPitch_ *= keep;
    LookAxes out;
    out.offDegrees = std::sqrt(yawErr * yawErr + pitchErr * pitchErr);
    if (std::fabs(yawErr - leadYaw_) < kSteady && std::fabs(pitchErr - leadPitch_) < kSteady) return out;
    const float most = degreesPerSecond * t;
    const float turnYaw = std::clamp((yawErr - leadYaw_) * kCloseRate, -most, most);
    const float turnPitch = std::clamp((pitchErr - leadPitch_) * kCloseRate, -most, most);
    leadYaw_ += turnYaw;
    leadPitch_ += turnPitch;
    out.x = turnYaw / sensX_;
    out.y = turnPitch / sensY_;
    return out;
}

}  // namespace app
