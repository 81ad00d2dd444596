// A 4x4 matrix in column-major order, as GL takes it. World space is the
// game's: x right, y up, z forward; the view matrix turns forward into GL's -z.
#pragma once
#include <array>
#include <cmath>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace render {

// For a point w is 1, so that translation applies; for a direction it is 0, the default.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Columns lie one after another: at(1, 3) is m[13], the y of a translation. Indices are not
    // checked and must stay within 0 to 3.
    float& at(int row, int col) { return m[static_cast<size_t>(col) * 4 + static_cast<size_t>(row)]; }
    float at(int row, int col) const { return m[static_cast<size_t>(col) * 4 + static_cast<size_t>(row)]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
                r.at(row, c) = s;
            }
        return r;
    }
    Vec4 operator*(Vec4 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
                at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
    }
    // Drops w without dividing by it, so it suits matrices whose last row is 0, 0, 0, 1. A
    // perspective matrix needs the Vec4 product and a division by w.
    engine::Vec3 transformPoint(engine::Vec3 p) const {
        Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
        return {r.x, r.y, r.z};
    }

    static Mat4 translation(engine::Vec3 t) {
        Mat4 r;
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }
    static Mat4 scaling(engine::Vec3 s) {
        Mat4 r;
        r.at(0, 0) = s.x;
        r.at(1, 1) = s.y;
        r.at(2, 2) = s.z;
        return r;
    }
    static Mat4 rotation(engine::Quat q) {
        Mat4 r;
        engine::Vec3 cx = q * engine::Vec3::right();
        engine::Vec3 cy = q * engine::Vec3::up();
        engine::Vec3 cz = q * engine::Vec3::forward();
        r.at(0, 0) = cx.x, r.at(1, 0) = cx.y, r.at(2, 0) = cx.z;
        r.at(0, 1) = cy.x, r.at(1, 1) = cy.y, r.at(2, 1) = cy.z;
        r.at(0, 2) = cz.x, r.at(1, 2) = cz.y, r.at(2, 2) = cz.z;
        return r;
    }
    // Scales first, then turns, then moves: with no rotation, t = (5, 0, 0) and s = (2, 2, 2), the
    // point (1, 0, 0) goes to (7, 0, 0).
    static Mat4 trs(engine::Vec3 t, engine::Quat q, engine::Vec3 s) {
        return translation(t) * rotation(q) * scaling(s);
    }

    // Camera at `eye` with rotation `q`: its forward becomes -z.
    static Mat4 view(engine::Vec3 eye, engine::Quat q) {
        engine::Vec3 r = q * engine::Vec3::right();
        engine::Vec3 u = q * engine::Vec3::up();
        engine::Vec3 f = q * engine::Vec3::forward();
        Mat4 v;
        // The rows are the camera's axes, which undoes a unit quaternion's rotation, and the last
        // column undoes the move. With the eye at (0, 0, -5) and no rotation, the world origin
        // gets z = -5, five units ahead.
        v.at(0, 0) = r.x, v.at(0, 1) = r.y, v.at(0, 2) = r.z, v.at(0, 3) = -engine::dot(r, eye);
        v.at(1, 0) = u.x, v.at(1, 1) = u.y, v.at(1, 2) = u.z, v.at(1, 3) = -engine::dot(u, eye);
        v.at(2, 0) = -f.x, v.at(2, 1) = -f.y, v.at(2, 2) = -f.z, v.at(2, 3) = engine::dot(f, eye);
        return v;
    }
    // Vertical field of view in degrees.
    static Mat4 perspective(float fovDegrees, float aspect, float nearZ, float farZ) {
        float f = 1.0f / std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
        Mat4 p;
        // Clears the default identity, whose bottom-right 1 would otherwise be added to w.
        p.m.fill(0);
        p.at(0, 0) = f / aspect;
        p.at(1, 1) = f;
        // After the division by w, the distance ahead, depth runs from -1 at nearZ to 1 at farZ.
        // With nearZ 1 and farZ 3 the terms are -2 and -3: z = -1 gives -1 / 1 and z = -3 gives 3
        // / 3. nearZ must be above 0 and differ from farZ.
        p.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
        p.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
        p.at(3, 2) = -1;
        return p;
    }
    // A box `halfWidth` x `halfHeight` around the view axis, from nearZ to farZ ahead.
    static Mat4 orthographic(float halfWidth, float halfHeight, float nearZ, float farZ) {
        Mat4 p;
        p.at(0, 0) = 1.0f / halfWidth;
        p.at(1, 1) = 1.0f / halfHeight;
        // The identity's last row is kept, so w stays 1 and size does not shrink with distance.
        // With nearZ 0 and farZ 10, z = -10 gives 2 - 1 = 1.
        p.at(2, 2) = -2.0f / (farZ - nearZ);
        p.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
        return p;
    }
};

}  // namespace render
