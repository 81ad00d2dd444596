// The unit meshes every world shape is drawn from: a box of edge 1, a sphere
// and a cylinder of diameter 1 (height 1, along y), a 1 x 1 quad facing +z.
// Positions and normals only; colour and placement come per instance.
#pragma once
#include <cstdint>
#include <vector>

namespace render {

struct MeshData {
    std::vector<float> vertices;  // x y z nx ny nz
    std::vector<std::uint16_t> indices;
};

MeshData unitBox();
MeshData unitSphere();
MeshData unitCylinder();
MeshData unitQuad();

}  // namespace render
