/*
 * Forwards each static store call to the key-value store of the engine running at that moment,
 * looked up anew per call. With no engine, the queries answer false. StoreBatch differs: it looks
 * the store up once and keeps the pointer for its whole life.
 */
#include "engine/store/store.h"

#include "engine/loop/engine.h"
#include "engine/store/keyvaluestore.h"

namespace engine {

namespace {

KeyValueStore* runningStore() {
    Engine* engine = Engine::running();
    return engine ? &engine->store() : nullptr;
}

}  // namespace

int Store::getInt(const std::string& key, int def) {
    KeyValueStore* s = runningStore();
    return s ? s->getInt(key, def) : def;
}

float Store::getFloat(const std::string& key, float def) {
    KeyValueStore* s = runningStore();
    return s ? s->getFloat(key, def) : def;
}

std::string Store::getString(const std::string& key, const std::string& def) {
    KeyValueStore* s = runningStore();
    return s ? s->getString(key, def) : def;
}

void Store::setInt(const std::string& key, int value) {
    if (KeyValueStore* s = runningStore()) s->setInt(key, value);
}

void Store::setFloat(const std::string& key, float value) {
    if (KeyValueStore* s = runningStore()) s->setFloat(key, value);
}

void Store::setString(const std::string& key, const std::string& value) {
    if (KeyValueStore* s = runningStore()) s->setString(key, value);
}

bool Store::hasKey(const std::string& key) {
    KeyValueStore* s = runningStore();
    return s && s->hasKey(key);
}

void Store::deleteKey(const std::string& key) {
    if (KeyValueStore* s = runningStore()) s->deleteKey(key);
}

bool Store::firstNotice(const std::string& key) {
    KeyValueStore* s = runningStore();
    return s && s->firstNotice(key);
}

// Keeping the pointer makes beginBatch and endBatch reach the same store, so that store must
// outlive the batch. A batch made with no engine running holds null and does nothing, even if an
// engine starts before it ends.
StoreBatch::StoreBatch() : store_(runningStore()) {
    if (store_) store_->beginBatch();
}

StoreBatch::~StoreBatch() {
    if (store_) store_->endBatch();
}

}  // namespace engine
