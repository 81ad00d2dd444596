// One named clip of a ClipPlayer: its length in seconds at speed 1, the speed
// it plays at, whether it loops (a looping clip plays until stopped), and the
// events it carries.
#pragma once
#include <string>
#include <vector>

namespace engine {

// When the playing clip passes `time` (seconds of clip time, as length is
// measured), the operation named `operation` is sent to the clip player's
// object as a message. A looping clip sends it once on every pass; an event
// past the clip's length is never reached.
struct AnimationEvent {
    float time = 0.0f;
    std::string operation;
};

struct AnimationClip {
    AnimationClip() = default;
    AnimationClip(std::string name_, float length_, float speed_ = 1.0f, bool loop_ = false)
        : name(std::move(name_)), length(length_), speed(speed_), loop(loop_) {}

    std::string name;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
