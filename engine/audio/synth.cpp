/*
 * Builds a sound by adding each layer into one shared buffer and then scaling the whole to the
 * recipe's peak. For each repeat of a layer, addLayer() goes sample by sample: it picks a
 * frequency, advances the phase, reads the wave, filters it and weights it by the envelope. Since
 * the scaling comes last, layer gains matter only relative to one another.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kVibratoHz = 5.0;

// A small deterministic noise source: the same seed, the same hiss.
struct Noise {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state map to a range from -1 to just below 1.
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

float waveAt(SynthLayer::Wave w, double phase, Noise& noise) {
    // Only the fraction of the phase counts: 3.25 becomes 0.25, where the sine is at 1 and the
    // triangle crosses 0.
    const double p = phase - std::floor(phase);
    switch (w) {
        case SynthLayer::Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case SynthLayer::Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
        case SynthLayer::Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
        case SynthLayer::Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case SynthLayer::Wave::Noise: return noise.next();
    }
    return 0.0f;
}

// Rise, fall and fade of one stretch of `span` seconds, at `t` into it.
double envelope(const SynthLayer& l, double t, double span) {
    // With an attack of 0.1 and a decay of 0.5, the level is 0.5 at 0.05 s, 1 at 0.1 s and about
    // 0.37 at 0.6 s. The release then multiplies this down to 0 at the end of the span.
    double e = l.attack > 0 ? std::min(1.0, t / l.attack) : 1.0;
    if (l.decay > 0) e *= std::exp(-std::max(0.0, t - l.attack) / l.decay);
    if (l.release > 0 && span - t < l.release) e *= std::max(0.0, (span - t) / l.release);
    return e;
}

// One-pole filter coefficient for a cut-off.
double pole(float hz, int rate) { return hz > 0 ? 1.0 - std::exp(-kTwoPi * hz / rate) : 1.0; }

void addLayer(const SynthLayer& l, int rate, size_t total, uint32_t seed, std::vector<float>& out) {
    const double soundLength = static_cast<double>(total) / rate;
    // Shared by all repeats of the layer, so a repeated noise burst goes on with fresh values,
    // while phase and filters start over each time.
    Noise noise{seed};
    const double lowA = pole(l.lowpass, rate), highA = pole(l.highpass, rate);
    for (double from = l.start; from < soundLength; from += l.every) {
        const double span = std::min(l.length > 0 ? l.length : soundLength - from, soundLength - from);
        const size_t first = static_cast<size_t>(std::llround(from * rate));
        // Start and span are rounded separately and can overshoot together: at rate 10 with 10
        // samples, 0.25 s and 0.75 s round to 3 and 8, so the count is cut to 7. The inner min
        // keeps the unsigned subtraction from wrapping.
        const size_t count = std::min(static_cast<size_t>(std::llround(span * rate)), total - std::min(total, first));
        double phase = 0, low = 0, high = 0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / rate;
            double f = l.frequency, env;
            if (!l.notes.empty() && l.noteLength > 0) {
                const auto step = static_cast<size_t>(t / l.noteLength);
                const float note = l.notes[step % l.notes.size()];
                // A rest skips the phase and filter updates too, so they stand still until the
                // next note.
                if (note <= SynthLayer::kRest) continue;
                f *= std::pow(2.0, note / 12.0);
                env = envelope(l, t - step * l.noteLength, l.noteLength);
            } else {
                // The sweep is even in pitch rather than in Hz: from 400 to 100 it passes 200
                // halfway.
                if (l.frequencyEnd > 0 && span > 0) f *= std::pow(l.frequencyEnd / l.frequency, t / span);
                env = envelope(l, t, span);
            }
            if (l.vibrato > 0) f *= std::pow(2.0, l.vibrato / 12.0 * std::sin(kTwoPi * kVibratoHz * t));
            // Summed step by step because f can change with every sample; computing it as time
            // multiplied by f would make the wave jump.
            phase += f / rate;
            double x = waveAt(l.wave, phase, noise);
            low += lowA * (x - low);
            x = l.lowpass > 0 ? low : x;
            high += highA * (x - high);
            // The high-pass is the signal minus its own low-passed copy, taken after the low-pass
            // when both are set.
            x = l.highpass > 0 ? x - high : x;
            out[first + i] += static_cast<float>(l.gain * env * x);
        }
        // Without a repeat interval the loop would never move on, so it ends after one pass.
        if (l.every <= 0) break;
    }
}

}  // namespace

std::vector<float> synthesise(const SynthRecipe& recipe, int sampleRate, uint32_t seed) {
    // Written as a negated comparison so that a NaN length is turned away as well.
    if (sampleRate <= 0 || !(recipe.length > 0) || !std::isfinite(recipe.length)) return {};
    const auto total = static_cast<size_t>(std::llround(static_cast<double>(recipe.length) * sampleRate));
    std::vector<float> out(total, 0.0f);
    uint32_t layerSeed = seed;
    // The seed follows the layer's place in the recipe, so two noise layers differ and reordering
    // them changes the result.
    for (const SynthLayer& l : recipe.layers) addLayer(l, sampleRate, total, layerSeed++ * 2654435761u, out);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // A silent mix is left alone to avoid dividing by zero. Quiet mixes are raised as well: a peak
    // of 0.2 with 0.8 wanted scales by 4.
    if (peak > 0) {
        const float scale = std::clamp(recipe.peak, 0.0f, 1.0f) / peak;
        for (float& s : out) s *= scale;
    }
    return out;
}

bool waveNamed(const std::string& name, SynthLayer::Wave& wave) {
    static const std::pair<const char*, SynthLayer::Wave> kWaves[] = {{"sine", SynthLayer::Wave::Sine},
                                                                      {"square", SynthLayer::Wave::Square},
                                                                      {"saw", SynthLayer::Wave::Saw},
                                                                      {"triangle", SynthLayer::Wave::Triangle},
                                                                      {"noise", SynthLayer::Wave::Noise}};
    for (const auto& [n, w] : kWaves)
        if (name == n) {
            wave = w;
            return true;
        }
    return false;
}

}  // namespace engine
