// The game's own small synthesiser: every sound the game plays is built from
// a recipe of layers (tones and noise bursts with a pitch sweep or a row of
// notes, an envelope, simple filters), so no recorded sound ships with it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct SynthLayer {
    enum class Wave { Sine, Square, Saw, Triangle, Noise };
    Wave wave = Wave::Sine;
    float start = 0.0f;   // seconds into the sound
    float length = 0.0f;  // seconds; 0 runs to the end of the sound
    float every = 0.0f;   // starts again this often (footfalls, beats); 0 plays once
    float frequency = 440.0f;
    float frequencyEnd = 0.0f;  // swept to over the layer; 0 keeps the pitch
    // A row of notes, semitones above `frequency`, one per `noteLength`,
    // played round until the layer ends; a note below kRest is a rest.
    std::vector<float> notes;
    float noteLength = 0.0f;
    float attack = 0.002f;   // rise, seconds
    float decay = 0.0f;      // fall to a third every `decay` seconds; 0 holds
    float release = 0.005f;  // fade out at the end of the layer or note
    float gain = 1.0f;
    float lowpass = 0.0f;   // cut-off in Hz, 0 for none
    float highpass = 0.0f;  // cut-off in Hz, 0 for none
    float vibrato = 0.0f;   // semitones of a 5 Hz wobble

    static constexpr float kRest = -48.0f;
};

struct SynthRecipe {
    float length = 0.0f;
    float peak = 0.8f;  // the loudest sample, after mixing the layers
    std::vector<SynthLayer> layers;
};

// The recipe's mono samples at `sampleRate`, exactly round(length x rate) of
// them. The same recipe always gives the same samples (noise is seeded).
std::vector<float> synthesise(const SynthRecipe& recipe, int sampleRate, uint32_t seed = 1);

// The wave of a layer by its name in a table: "sine", "square", "saw",
// "triangle", "noise"; false for anything else.
bool waveNamed(const std::string& name, SynthLayer::Wave& wave);

}  // namespace engine
