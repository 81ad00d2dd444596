// A particle effect (muzzle smoke, sparks). Only the counts matter to the
// game; the renderer reads what was emitted and when.
#pragma once
#include "engine/objects/component.h"

namespace engine {

class ParticleEmitter : public Component {
    FPS_COMPONENT(ParticleEmitter)
public:
    static const FieldTable& publishedFields();

    // Emits n particles now (n <= 0: none).
    void emit(int n);
    // Particles emitted since creation (or clear()).
    int emittedCount() const { return emitted_; }
    // Game time of the last emit; negative when there was none.
    double lastEmitTime() const { return lastEmit_; }
    void clear();

    // A continuous effect the renderer shows while playing.
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    // A muzzle flash: one bright burst at the muzzle for an instant rather
    // than sparks that fly apart.
    bool flash = false;

private:
    int emitted_ = 0;
    double lastEmit_ = -1.0;
    bool playing_ = false;
};

}  // namespace engine
