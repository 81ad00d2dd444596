/*
 * Keeps the entries in an ordered map, so listing them by key needs no sorting.
 */
#include "engine/store/memorystore.h"

namespace engine {

void MemoryStore::deleteKey(const std::string& key) { entries_.erase(key); }

void MemoryStore::deleteAll() { entries_.clear(); }

std::vector<StoreEntry> MemoryStore::entries() const {
    std::vector<StoreEntry> out;
    out.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) out.push_back(entry);
    return out;
}

const StoreEntry* MemoryStore::find(const std::string& key) const {
    auto it = entries_.find(key);
    // Map elements do not move, so the pointer survives writes to other keys, but not the deletion
    // of its own.
    return it == entries_.end() ? nullptr : &it->second;
}

void MemoryStore::put(const StoreEntry& entry) { entries_[entry.key] = entry; }

}  // namespace engine
