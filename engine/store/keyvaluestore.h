// The persistent key-value store: 32-bit integers, 32-bit floats and strings
// under case-sensitive string keys. Components reach it through the `Store`
// facade; the engine owns one backend (SQLite in the game, memory in tests).
#pragma once
#include <set>
#include <string>
#include <vector>

namespace engine {

enum class StoreKind { Int, Float, String };

// One stored value; only the field that matches `kind` is meaningful.
struct StoreEntry {
    std::string key;
    StoreKind kind = StoreKind::Int;
    int i = 0;
    float f = 0;
    std::string s{};  // initialised so that partial aggregate initialisation stays warning-free
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // Values are typed: a key that is absent, or that holds a value of another
    // kind (an int read as a float, say), yields `def`; the latter is logged
    // once per key. Reads never fail.
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0.0f) const;
    std::string getString(const std::string& key, const std::string& def = "") const;

    // Writing a key replaces whatever it held, whatever its kind.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    // True the first time this store is asked about `key`: a reader that finds a stored value it
    // cannot take (out of its range) says so once per key, not at every read.
    bool firstNotice(const std::string& key) const { return noticed_.insert(key).second; }
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;

    // Every stored value, sorted by key (byte order).
    virtual std::vector<StoreEntry> entries() const = 0;

    // Saves what earlier writes could not, waiting a bounded time for a busy
    // file. Nothing to do for a store that never fails a write.
    virtual void flush() {}

    // Writes between beginBatch and the matching endBatch reach the file in one
    // transaction when the outermost batch ends, so a kill never leaves some of
    // them saved and the rest lost. Batches nest. Reads see every write at once.
    virtual void beginBatch() {}
    virtual void endBatch() {}

    // Keys whose value (or deletion) the file has not taken yet, sorted; empty
    // for a store that never fails a write.
    virtual std::vector<std::string> unsavedKeys() const { return {}; }

protected:
    // The typed reads and writes above are written once, here; a backend
    // supplies lookup and replace. The pointer stays valid until the next write.
    virtual const StoreEntry* find(const std::string& key) const = 0;
    virtual void put(const StoreEntry& entry) = 0;

private:
    // The entry under `key` when it is of `kind`; `def` is the reader's default, for the line.
    const StoreEntry* findAs(const std::string& key, StoreKind kind, const std::string& def) const;
    mutable std::set<std::string> reportedKinds_;
    mutable std::set<std::string> noticed_;
};

}  // namespace engine
