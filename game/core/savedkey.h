// One saved-progress key: its text, its value type and the default its
// readers use when the key is absent. Reads and writes go straight to the
// store, so a value is written the moment it changes.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/store/store.h"

template <class T>
struct SavedKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                  "the store holds ints, floats and strings");

    std::string text;
    T fallback{};

    T read() const { return readOr(fallback); }
    // For the keys whose default depends on the reader (see savedkeys.h).
    T readOr(const T& def) const {
        if constexpr (std::is_same_v<T, int>) return engine::Store::getInt(text, def);
        else if constexpr (std::is_same_v<T, float>) return engine::Store::getFloat(text, def);
        else return engine::Store::getString(text, def);
    }
    void write(const T& value) const {
        if constexpr (std::is_same_v<T, int>) engine::Store::setInt(text, value);
        else if constexpr (std::is_same_v<T, float>) engine::Store::setFloat(text, value);
        else engine::Store::setString(text, value);
    }
    bool present() const { return engine::Store::hasKey(text); }
};

// A numeric key with the range its readers accept: a stored value outside it (an older or an
// edited store) reads as the nearest end, and one that is no number reads as the default.
template <class T>
struct RangedKey : SavedKey<T> {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "only numbers have a range");

    T lowest{};
    T highest{};

    RangedKey(std::string key, T def, T low, T high) : SavedKey<T>{std::move(key), def}, lowest(low), highest(high) {}

    T read() const { return clamp(SavedKey<T>::read()); }
    void write(const T& value) const { SavedKey<T>::write(clamp(value)); }
    T clamp(T v) const {
        if constexpr (std::is_same_v<T, float>)
            if (!std::isfinite(v)) return this->fallback;
        return std::clamp(v, lowest, highest);
    }
};
