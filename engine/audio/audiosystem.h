// Engine-wide audio state: the listener volume. The window front-end's mixer
// reads the sources through the scene and their effectiveVolume().
#pragma once
#include "engine/loop/enginesystem.h"

namespace engine {

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine&) {}
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float v);

private:
    float listenerVolume_ = 1.0f;
};

}  // namespace engine
