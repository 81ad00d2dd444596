// The walker the navigation mesh is baked for, and the bake resolution.
#pragma once

namespace engine {

struct NavSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float stepHeight = 0.4f;  // highest ledge walked up without a jump
    float maxSlope = 45.0f;   // degrees
    float cellSize = 0.25f;   // horizontal voxel size
    float cellHeight = 0.1f;  // vertical voxel size
};

}  // namespace engine
