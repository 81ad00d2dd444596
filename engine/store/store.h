// Facade to the running engine's store, for components. With no engine
// running, reads yield their defaults and writes are dropped.
#pragma once
#include <string>

namespace engine {

class KeyValueStore;

struct Store {
    static int getInt(const std::string& key, int def = 0);
    static float getFloat(const std::string& key, float def = 0.0f);
    static std::string getString(const std::string& key, const std::string& def = "");
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    // `KeyValueStore::firstNotice` of the running store; false with none (nothing to say it to).
    static bool firstNotice(const std::string& key);
};

// The running store's writes from its making until it ends are saved as one:
// all of them or, after a kill, none (`KeyValueStore::beginBatch`).
class StoreBatch {
public:
    StoreBatch();
    ~StoreBatch();
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    KeyValueStore* store_;
};

}  // namespace engine
