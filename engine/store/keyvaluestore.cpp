#include "engine/store/keyvaluestore.h"

namespace engine {

int KeyValueStore::getInt(const std::string& key, int def) const {
    const StoreEntry* e = find(key);
    return e && e->kind == StoreKind::Int ? e->i : def;
}

float KeyValueStore::getFloat(const std::string& key, float def) const {
    const StoreEntry* e = find(key);
    return e && e->kind == StoreKind::Float ? e->f : def;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& def) const {
    const StoreEntry* e = find(key);
    return e && e->kind == StoreKind::String ? e->s : def;
}

void KeyValueStore::setInt(const std::string& key, int value) {
    put({.key = key, .kind = StoreKind::Int, .i = value});
}

void KeyValueStore::setFloat(const std::string& key, float value) {
    put({.key = key, .kind = StoreKind::Float, .f = value});
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    put({.key = key, .kind = StoreKind::String, .s = value});
}

bool KeyValueStore::hasKey(const std::string& key) const { return find(key) != nullptr; }

}  // namespace engine
