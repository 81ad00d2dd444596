// A set of the 32 scene-object layers, as queries and scene fields use it.
// Layer 2 is the "ignore queries" layer: the default mask leaves it out.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/reflection/fields.h"

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;

    std::uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t b) : bits(b) {}  // NOLINT: scene data gives masks as plain bit sets

    static constexpr LayerMask nothing() { return LayerMask(0u); }
    static constexpr LayerMask everything() { return LayerMask(0xffffffffu); }
    // What a query uses when it is given no mask.
    static constexpr LayerMask defaultLayers() { return LayerMask(~(1u << kIgnoreRaycastLayer)); }
    // Layers outside 0..31 give an empty mask.
    static constexpr LayerMask layer(int l) { return (l >= 0 && l < kLayerCount) ? LayerMask(1u << l) : LayerMask(0u); }
    static constexpr LayerMask of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers) m.bits |= layer(l).bits;
        return m;
    }

    constexpr bool contains(int l) const { return (bits & layer(l).bits) != 0; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits | o.bits); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(bits & o.bits); }
    constexpr LayerMask operator~() const { return LayerMask(~bits); }
    constexpr bool operator==(const LayerMask&) const = default;
};

// A published mask reads and writes as the integer of its bit set, e.g. "-5" or "251".
template <>
struct FieldCodec<LayerMask> {
    static constexpr FieldKind kind = FieldKind::Int;
    static std::string format(const LayerMask& mask) { return std::to_string(static_cast<int>(mask.bits)); }
    static bool parse(std::string_view text, LayerMask& mask) {
        const auto v = parseInt(text);
        if (!v) return false;
        mask.bits = static_cast<std::uint32_t>(*v);
        return true;
    }
};

}  // namespace engine
