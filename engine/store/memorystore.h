// A store that lives only as long as the process: the backend for tests, the
// fallback when no file can be opened, and the read mirror of `SqliteStore`.
#pragma once
#include <map>

#include "engine/store/keyvaluestore.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    std::vector<StoreEntry> entries() const override;

    // Public so that `SqliteStore` can keep one as its mirror.
    const StoreEntry* find(const std::string& key) const override;
    void put(const StoreEntry& entry) override;

private:
    std::map<std::string, StoreEntry> entries_;
};

}  // namespace engine
