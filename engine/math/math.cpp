/*
 * Builds, combines and interpolates rotations, and does the degree, vector and scalar arithmetic
 * around them. The functions keep no state between calls; smoothDamp hands its velocity back to
 * the caller. Rotating a vector and inverting by conjugate both count on a unit quaternion, so
 * results that could drift in length are normalised on the way out. Steps build on each other:
 * rotateTowards measures with angleBetween and moves with slerp, while eulerAngles undoes what
 * euler composes.
 */
#include "engine/math/quat.h"

#include <algorithm>
#include <cmath>

namespace engine {

float angleBetween(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-12f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    return std::acos(std::clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float m = d.magnitude();
    // The length test also keeps a negative maxDelta from dividing by zero.
    if (m <= maxDelta || m < 1e-9f) return target;
    return current + d / m * maxDelta;
}

Vec3 projectOnPlane(Vec3 v, Vec3 n) {
    float sq = n.sqrMagnitude();
    if (sq < 1e-12f) return v;
    // Dividing by the squared length lets n have any length but zero.
    return v - n * (dot(v, n) / sq);
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

namespace {
// angleAxis about an axis of unit length: normalising it would give it back as it is.
Quat turnAbout(float degrees, Vec3 unitAxis) {
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(h)};
}
}  // namespace

Quat Quat::euler(float pitchX, float yawY, float rollZ) {
    // Z first, then X, then Y: q = qy * qx * qz
    return turnAbout(yawY, Vec3::up()) * turnAbout(pitchX, Vec3::right()) * turnAbout(rollZ, Vec3::forward());
}

Quat Quat::operator*(const Quat& o) const {
    // The right-hand rotation applies first, so the order of the factors matters.
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Two cross products give the same result as q * v * inverse(q), for a unit quaternion only.
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-9f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vec3 Quat::eulerAngles() const {
    // Inverse of q = qy * qx * qz. Pitch and yaw come from where forward
    // points; roll is what is left once those two are undone, so whatever
    // rounding yaw takes near a pole, roll makes up for it and the angles
    // always rebuild this rotation.
    Vec3 f = *this * Vec3::forward();
    float level = std::sqrt(f.x * f.x + f.z * f.z);  // cos(pitch)
    // Forward pitched by p has y = -sin(p), hence the minus; level is never negative, so pitch
    // stays within -90 to 90.
    float pitch = std::atan2(-f.y, level) * kRad2Deg;
    float yaw;
    if (level > 1e-6f) {
        yaw = std::atan2(f.x, f.z) * kRad2Deg;
    } else {
        // Straight up or down, yaw and roll turn about one axis: all of it goes to yaw.
        Vec3 r = *this * Vec3::right();
        yaw = std::atan2(-r.z, r.x) * kRad2Deg;
    }
    Quat rest = euler(pitch, yaw, 0).inverse() * *this;
    float roll = 2.0f * std::atan2(rest.z, rest.w) * kRad2Deg;
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        // A tiny negative angle plus 360 rounds to exactly 360, which must read as 0.
        if (a >= 360.0f) a -= 360.0f;
        return a;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Quat Quat::fromTo(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = dot(a, b);
    if (d > 0.999999f) return identity();
    if (d < -0.999999f) {
        // Opposite vectors have no single turning axis: any perpendicular one serves, and up steps
        // in when a lies along right.
        Vec3 axis = cross(Vec3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vec3 c = cross(a, b);
    // The cross product is sin and w is 1 + cos, which normalise to the half angle: at 90 degrees,
    // 1 and 1 become 0.707 each.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    Vec3 r = cross(up, f);
    // With up along the view direction the first cross product vanishes, so another axis supplies
    // the right vector.
    if (r.sqrMagnitude() < 1e-12f) r = cross(Vec3::forward(), f);
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component picked to be large, keeping s away from zero.
    // A half turn about Y has trace -1 and takes the m11 branch: s = 4, y = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign is dropped.
    float d = std::min(std::fabs(dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat slerp(const Quat& a, const Quat& b0, float t) {
    t = clamp01(t);
    Quat b = b0;
    float d = dot(a, b);
    if (d < 0) {
        // Negating b keeps the rotation but takes the short way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(th) almost zero, so a normalised straight blend replaces the
    // division.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = angleBetween(from, to);
    if (angle < 1e-6f) return to;
    // 90 degrees apart with a limit of 30 gives t = 1/3.
    return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// floor handles negatives: -30 over 360 gives 330.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float deltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 becomes 20; from 10 to 350, 340 becomes -20.
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
float clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
float lerpf(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays stable for long steps.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Passing the target ends the motion there with zero velocity, so it cannot oscillate.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0.0f;
    }
    return out;
}

}  // namespace engine
