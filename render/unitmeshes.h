// The unit meshes every world shape is drawn from: a box of edge 1, a sphere
// and a cylinder of diameter 1 (height 1, along y), a 1 x 1 quad facing +z.
// Positions, normals and texture coordinates; colour, material and
// placement come per instance.
#pragma once
#include <cstdint>
#include <vector>

namespace render {

inline constexpr int kMeshVertexFloats = 8;

struct MeshData {
    std::vector<float> vertices;  // x y z nx ny nz u v
    std::vector<std::uint16_t> indices;
};

MeshData unitBox();
MeshData unitSphere();
// The same sphere in fewer, larger triangles.
MeshData coarseUnitSphere();
MeshData unitCylinder();
MeshData unitQuad();

}  // namespace render
