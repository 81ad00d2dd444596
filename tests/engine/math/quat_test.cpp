#include <gtest/gtest.h>

#include <vector>

#include "engine/math/quat.h"

using namespace engine;

namespace {

// Two rotations agree when they carry the axes to the same places; this sees
// differences far below what angleBetween rounds to zero.
float mismatch(const Quat& a, const Quat& b) {
    return distance(a * Vec3::forward(), b * Vec3::forward()) + distance(a * Vec3::up(), b * Vec3::up());
}

void expectVec(Vec3 got, Vec3 want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol) << got << " vs " << want;
    EXPECT_NEAR(got.y, want.y, tol) << got << " vs " << want;
    EXPECT_NEAR(got.z, want.z, tol) << got << " vs " << want;
}

}  // namespace

TEST(QuatEuler, AxesFollowTheGameConvention) {
    // +Z forward, +Y up, left-handed: yaw right turns forward to the right,
    // positive pitch looks down, positive roll tips up to the left.
    expectVec(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectVec(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down());
    expectVec(Quat::euler(0, 0, 90) * Vec3::up(), Vec3::left());
    // Roll first, then pitch, then yaw.
    Quat q = Quat::euler(30, 60, 45);
    Quat parts = Quat::euler(0, 60, 0) * Quat::euler(30, 0, 0) * Quat::euler(0, 0, 45);
    EXPECT_LT(mismatch(q, parts), 1e-5f);
}

TEST(QuatEuler, AnglesComeBackInRangeAndMakeTheSameRotation) {
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    std::vector<Case> exact = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{45, 180, 0}, {45, 180, 0}},
    };
    for (const auto& c : exact) expectVec(Quat::euler(c.in).eulerAngles(), c.out, 1e-3f);

    // Every pose, close to straight up and down included: the angles read back
    // must rebuild the rotation. Near the poles yaw and roll blend, so only the
    // rotation is compared.
    float worst = 0;
    for (float pitch : {-90.0f, -89.9f, -89.5f, -60.0f, 0.0f, 45.0f, 89.0f, 89.75f, 89.99f, 90.0f})
        for (float yaw = -180; yaw <= 180; yaw += 15)
            for (float roll = -180; roll <= 180; roll += 15) {
                Quat q = Quat::euler(pitch, yaw, roll);
                Vec3 e = q.eulerAngles();
                for (float a : {e.x, e.y, e.z}) {
                    ASSERT_GE(a, 0.0f);
                    ASSERT_LT(a, 360.0f);
                }
                worst = std::max(worst, mismatch(Quat::euler(e), q));
            }
    EXPECT_LT(worst, 1e-3f);
}

TEST(QuatRotations, LookRotationFromToSlerpAndAngles) {
    for (Vec3 dir : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{1, 2, 3}, Vec3{0, 1, 0}, Vec3{0, -1, 0.001f}}) {
        Quat q = Quat::lookRotation(dir);
        expectVec(q * Vec3::forward(), dir.normalized(), 1e-4f);
        EXPECT_NEAR(dot(q * Vec3::up(), dir.normalized()), 0.0f, 1e-4f);
        expectVec(Quat::fromTo(Vec3::forward(), dir) * Vec3::forward(), dir.normalized(), 1e-4f);
    }
    expectVec(Quat::fromTo(Vec3::forward(), Vec3::back()) * Vec3::forward(), Vec3::back());

    Quat a = Quat::euler(0, 0, 0), b = Quat::euler(0, 90, 0);
    EXPECT_NEAR(angleBetween(a, b), 90.0f, 1e-3f);
    EXPECT_LT(mismatch(slerp(a, b, 0.5f), Quat::euler(0, 45, 0)), 1e-5f);
    EXPECT_LT(mismatch(slerp(a, b, 2.0f), b), 1e-5f);  // t is clamped
    EXPECT_LT(mismatch(rotateTowards(a, b, 30), Quat::euler(0, 30, 0)), 1e-5f);
    EXPECT_LT(mismatch(rotateTowards(a, b, 300), b), 1e-5f);
    expectVec(b.inverse() * (b * Vec3{1, 2, 3}), {1, 2, 3});
}

TEST(QuatAngles, HelpersTakeTheShortWayRound) {
    struct Case {
        float from, to, delta;
    };
    for (Case c : {Case{10, 30, 20}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{720, 0, 0}})
        EXPECT_NEAR(deltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << " -> " << c.to;
    EXPECT_NEAR(lerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(repeat(-1, 360), 359.0f, 1e-4f);

    float v = 0, x = 0;
    for (int i = 0; i < 300; ++i) x = smoothDamp(x, 10, v, 0.3f, 1.0f / 60);
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    for (int i = 0; i < 300; ++i) EXPECT_LE(smoothDamp(x, 10, v, 0.3f, 1.0f / 60), 10.0f);
}
