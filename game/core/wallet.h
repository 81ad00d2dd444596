// Payments into and out of the saved wallets and the other saved counters (wins,
// matches, kills). Every change goes through here so a huge grant or a damaged
// stored balance stops at the int limits instead of wrapping around.
#pragma once
#include "engine/math/saturating.h"
#include "game/core/savedkey.h"

namespace wallet {

using engine::saturatingAdd;

// Adds `amount` (negative to pay) to the stored value and returns the new value.
inline int add(const SavedKey<int>& key, int amount) {
    const int value = saturatingAdd(key.read(), amount);
    key.write(value);
    return value;
}

}  // namespace wallet
