/*
 * Implements the typed reads and writes on top of a backend's find and put. A read passes through
 * findAs, which answers nullptr both for a missing key and for a value of another kind, so the
 * getters need just one fallback. A write builds a complete entry and hands it to put.
 */
#include "engine/store/keyvaluestore.h"

#include "engine/log/log.h"

namespace engine {

namespace {

const char* kindText(StoreKind kind) {
    switch (kind) {
        case StoreKind::Int: return "a whole number";
        case StoreKind::Float: return "a number";
        case StoreKind::String: return "a text";
    }
    return "a value";
}

}  // namespace

const StoreEntry* KeyValueStore::findAs(const std::string& key, StoreKind kind, const std::string& def) const {
    const StoreEntry* e = find(key);
    // A missing key also leaves here, as nullptr and without a log line.
    if (!e || e->kind == kind) return e;
    // A value of another kind (a damaged or hand-edited file) stays stored as it is.
    if (reportedKinds_.insert(key).second)
        Log::error("Store: \"" + key + "\" holds " + kindText(e->kind) + " where " + kindText(kind) + " is read; " +
                   (def.empty() ? "the default" : def) +
                   " is used and the stored value kept until the game writes the key");
    return nullptr;
}

int KeyValueStore::getInt(const std::string& key, int def) const {
    const StoreEntry* e = findAs(key, StoreKind::Int, std::to_string(def));
    return e ? e->i : def;
}

float KeyValueStore::getFloat(const std::string& key, float def) const {
    const StoreEntry* e = findAs(key, StoreKind::Float, std::to_string(def));
    return e ? e->f : def;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& def) const {
    // An empty default stays empty so that findAs prints "the default"; a default of abc is shown
    // in quotes.
    const StoreEntry* e = findAs(key, StoreKind::String, def.empty() ? "" : "\"" + def + "\"");
    return e ? e->s : def;
}

void KeyValueStore::setInt(const std::string& key, int value) { put({.key = key, .kind = StoreKind::Int, .i = value}); }

void KeyValueStore::setFloat(const std::string& key, float value) {
    put({.key = key, .kind = StoreKind::Float, .f = value});
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    put({.key = key, .kind = StoreKind::String, .s = value});
}

// True whatever the kind, so getInt may still return its default for a key that exists.
bool KeyValueStore::hasKey(const std::string& key) const { return find(key) != nullptr; }

}  // namespace engine
