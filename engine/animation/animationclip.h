// One named clip of a ClipPlayer: its length in seconds at speed 1, the speed
// it plays at, and whether it loops (a looping clip plays until stopped).
#pragma once
#include <string>

namespace engine {

struct AnimationClip {
    AnimationClip() = default;
    AnimationClip(std::string name_, float length_, float speed_ = 1.0f, bool loop_ = false)
        : name(std::move(name_)), length(length_), speed(speed_), loop(loop_) {}

    std::string name;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
};

}  // namespace engine
