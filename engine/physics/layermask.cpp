/*
 * Exposes a layer mask as a named integer field.
 */
#include "engine/physics/layermask.h"

namespace engine {

FieldBinding layerMaskField(const std::string& name, LayerMask& mask) {
    FieldBinding b;
    b.name = name;
    b.kind = FieldKind::Int;
    // Both lambdas refer to the caller's mask, so it must outlive the binding.
    b.get = [&mask] { return std::to_string(static_cast<int>(mask.bits)); };
    b.set = [&mask](const std::string& text) {
        int v = 0;
        if (!parseInt(text, v)) return false;
        mask.bits = static_cast<std::uint32_t>(v);
        return true;
    };
    return b;
}

}  // namespace engine
