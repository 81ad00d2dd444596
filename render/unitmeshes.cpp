/*
 * Builds the stock shapes as vertex and index lists, centred on the origin and one unit across, so
 * that scaling alone can size them. Every shape fills a local Builder, whose vertex() returns the
 * index that triangle() and quad() then take, and hands back the finished mesh. Where faces meet
 * at a hard edge or a texture wraps round, vertices are doubled, because one vertex holds a single
 * normal and texture coordinate.
 */
#include "render/unitmeshes.h"

#include <cmath>

namespace render {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSphereRings = 12;
constexpr int kSphereSegments = 20;
constexpr int kCoarseSphereRings = 6;
constexpr int kCoarseSphereSegments = 10;
constexpr int kCylinderSegments = 20;

struct Builder {
    MeshData m;
    std::uint16_t vertex(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
        // Position, normal, then texture coordinates. The returned index is right only while
        // kMeshVertexFloats equals these eight floats, and at 16 bits it can't tell apart more
        // than 65536 vertices.
        m.vertices.insert(m.vertices.end(), {x, y, z, nx, ny, nz, u, v});
        return static_cast<std::uint16_t>(m.vertices.size() / kMeshVertexFloats - 1);
    }
    void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    // The corners must run round the edge, as the split goes from a to c.
    void quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
};

}  // namespace

MeshData unitBox() {
    Builder b;
    // Each face: normal axis n, and two in-plane axes u, v.
    const float faces[6][9] = {
        {1, 0, 0, 0, 1, 0, 0, 0, 1},  {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 0, 0, 1, 1, 0, 0},
        {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, 0, 1, 0, 1, 0, 0},
    };
    for (const auto& f : faces) {
        std::uint16_t idx[4];
        // The signs walk round the face, and each row's u cross v equals n, so faces wind
        // counter-clockwise seen from outside. Corner 0 of the first face is (0.5, -0.5, -0.5).
        const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            float x = 0.5f * (f[0] + su[k] * f[3] + sv[k] * f[6]);
            float y = 0.5f * (f[1] + su[k] * f[4] + sv[k] * f[7]);
            float z = 0.5f * (f[2] + su[k] * f[5] + sv[k] * f[8]);
            idx[k] = b.vertex(x, y, z, f[0], f[1], f[2], 0.5f * (su[k] + 1), 0.5f * (sv[k] + 1));
        }
        b.quad(idx[0], idx[1], idx[2], idx[3]);
    }
    return b.m;
}

namespace {

MeshData sphere(int rings, int segments) {
    Builder b;
    const auto fr = static_cast<float>(rings), fs = static_cast<float>(segments);
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * static_cast<float>(r) / fr;
        // The extra column repeats the first one's positions with u at 1; reusing the first would
        // run the texture backwards across the last segment.
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * kPi * static_cast<float>(s) / fs;
            float nx = std::sin(phi) * std::cos(theta), ny = std::cos(phi), nz = std::sin(phi) * std::sin(theta);
            b.vertex(nx * 0.5f, ny * 0.5f, nz * 0.5f, nx, ny, nz, static_cast<float>(s) / fs,
                     static_cast<float>(r) / fr);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Rows are segments + 1 vertices apart: with 20 segments, row 1 starts at 21 and the
            // vertex below that is 42.
            auto a = static_cast<std::uint16_t>(r * (segments + 1) + s);
            auto c = static_cast<std::uint16_t>(a + segments + 1);
            b.quad(a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(c + 1), c);
        }
    return b.m;
}

}  // namespace

MeshData unitSphere() { return sphere(kSphereRings, kSphereSegments); }

// Makes 7 rows of 11 vertices, 77 against the finer sphere's 273.
MeshData coarseUnitSphere() { return sphere(kCoarseSphereRings, kCoarseSphereSegments); }

MeshData unitCylinder() {
    Builder b;
    for (int s = 0; s <= kCylinderSegments; ++s) {
        float theta = 2 * kPi * static_cast<float>(s) / kCylinderSegments;
        float x = std::cos(theta), z = std::sin(theta);
        const float u = static_cast<float>(s) / kCylinderSegments;
        b.vertex(x * 0.5f, -0.5f, z * 0.5f, x, 0, z, u, 0);
        b.vertex(x * 0.5f, 0.5f, z * 0.5f, x, 0, z, u, 1);
    }
    for (int s = 0; s < kCylinderSegments; ++s) {
        // Bottom vertices are even and top ones odd, so a + 2 is the next column's bottom.
        auto a = static_cast<std::uint16_t>(s * 2);
        b.quad(a, static_cast<std::uint16_t>(a + 2), static_cast<std::uint16_t>(a + 3),
               static_cast<std::uint16_t>(a + 1));
    }
    // The caps need rims of their own, since their normals point along y while the side's point
    // outward.
    for (float side : {-1.0f, 1.0f}) {
        std::uint16_t centre = b.vertex(0, side * 0.5f, 0, 0, side, 0, 0.5f, 0.5f);
        for (int s = 0; s <= kCylinderSegments; ++s) {
            float theta = 2 * kPi * static_cast<float>(s) / kCylinderSegments;
            const float cx = std::cos(theta), cz = std::sin(theta);
            std::uint16_t v =
                b.vertex(cx * 0.5f, side * 0.5f, cz * 0.5f, 0, side, 0, 0.5f + cx * 0.5f, 0.5f + cz * 0.5f);
            if (s > 0) b.triangle(centre, static_cast<std::uint16_t>(v - 1), v);
        }
    }
    return b.m;
}

MeshData unitQuad() {
    Builder b;
    std::uint16_t a = b.vertex(-0.5f, -0.5f, 0, 0, 0, 1, 0, 0);
    std::uint16_t c = b.vertex(0.5f, -0.5f, 0, 0, 0, 1, 1, 0);
    std::uint16_t d = b.vertex(0.5f, 0.5f, 0, 0, 0, 1, 1, 1);
    std::uint16_t e = b.vertex(-0.5f, 0.5f, 0, 0, 0, 1, 0, 1);
    b.quad(a, c, d, e);
    return b.m;
}

}  // namespace render
