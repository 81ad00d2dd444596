// One saved-progress key: its text, its value type, the default its readers
// use when the key is absent and, for a number, the range its readers take.
// Reads and writes go straight to the store, so a value is written the moment
// it changes.
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/store/store.h"

namespace savedkey {

// The widest range of a key of type T: every int, every finite float; none for a text.
template <class T>
constexpr T rangeEnd(bool high) {
    if constexpr (std::is_same_v<T, std::string>) return T{};
    else return high ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
}

// Says, once per key and store, that the stored `value` of `key` lies outside the range its
// readers take and what it is read as. The value stays stored until the game writes the key.
void reportOutOfRange(const std::string& key, const std::string& value, const std::string& low, const std::string& high,
                      const std::string& readAs);

}  // namespace savedkey

template <class T>
struct SavedKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                  "the store holds ints, floats and strings");

    std::string text;
    T fallback{};
    // A stored number outside [lowest, highest] (an older, damaged or edited store) reads as
    // the nearest end; a stored float that is no finite number reads as the default.
    T lowest = savedkey::rangeEnd<T>(false);
    T highest = savedkey::rangeEnd<T>(true);

    T read() const { return readOr(fallback); }
    // For the keys whose default depends on the reader (see savedkeys.h).
    T readOr(const T& def) const {
        if constexpr (std::is_same_v<T, std::string>) {
            return engine::Store::getString(text, def);
        } else {
            if (!present()) return def;
            T stored{};
            if constexpr (std::is_same_v<T, int>) stored = engine::Store::getInt(text, def);
            else stored = engine::Store::getFloat(text, def);
            const T taken = clamp(stored, def);
            if (!(taken == stored))
                savedkey::reportOutOfRange(text, std::to_string(stored), std::to_string(lowest),
                                           std::to_string(highest), std::to_string(taken));
            return taken;
        }
    }
    void write(const T& value) const {
        if constexpr (std::is_same_v<T, int>) engine::Store::setInt(text, value);
        else if constexpr (std::is_same_v<T, float>) engine::Store::setFloat(text, value);
        else engine::Store::setString(text, value);
    }
    bool present() const { return engine::Store::hasKey(text); }

    // `v` within the range; a float that is no finite number becomes `def`.
    T clamp(T v, T def) const requires(!std::is_same_v<T, std::string>) {
        if constexpr (std::is_same_v<T, float>)
            if (!std::isfinite(v)) return def;
        return std::clamp(v, lowest, highest);
    }
    T clamp(T v) const requires(!std::is_same_v<T, std::string>) { return clamp(v, fallback); }
};

// A number key whose writes are kept within its range too (settings the game writes from
// sliders and steps).
template <class T>
struct RangedKey : SavedKey<T> {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "only numbers have a range");

    RangedKey(std::string key, T def, T low, T high) : SavedKey<T>{std::move(key), def, low, high} {}

    void write(const T& value) const { SavedKey<T>::write(this->clamp(value)); }
};
