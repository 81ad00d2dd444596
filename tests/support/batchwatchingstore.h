// A memory store that notes every write, and every write made outside a batch.
#pragma once
#include <string>
#include <vector>

#include "engine/store/keyvaluestore.h"
#include "engine/store/memorystore.h"

namespace testing_support {

// Notes a write first and then passes it to an inner MemoryStore, so reads see what was written.
// Batches are only counted here; their begin and end do not reach the inner store.
class BatchWatchingStore final : public engine::KeyValueStore {
public:
    void deleteKey(const std::string& key) override { note(key), inner_.deleteKey(key); }
    void deleteAll() override { note("(every key)"), inner_.deleteAll(); }
    std::vector<engine::StoreEntry> entries() const override { return inner_.entries(); }
    void beginBatch() override { ++depth; }
    void endBatch() override { --depth; }

    int depth = 0;
    std::vector<std::string> written, outsideBatch;

protected:
    const engine::StoreEntry* find(const std::string& key) const override { return inner_.find(key); }
    void put(const engine::StoreEntry& e) override { note(e.key), inner_.put(e); }

private:
    // Only depth 0 counts as outside, so with nested batches a write after the inner endBatch() is
    // still inside. A key written twice is listed twice.
    void note(const std::string& key) {
        written.push_back(key);
        if (depth == 0) outsideBatch.push_back(key);
    }
    engine::MemoryStore inner_;
};

}  // namespace testing_support
