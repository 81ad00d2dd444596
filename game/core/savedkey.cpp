/*
 * Logs a stored number that falls outside its range, and asks the store's firstNotice first so
 * that repeated reads of one key stay quiet.
 */
#include "game/core/savedkey.h"

#include "engine/log/log.h"

namespace savedkey {

void reportOutOfRange(const std::string& key, const std::string& value, const std::string& low, const std::string& high,
                      const std::string& readAs) {
    if (!engine::Store::firstNotice(key)) return;
    engine::Log::error("Store: \"" + key + "\" holds " + value + ", outside " + low + " to " + high +
                       "; it is read as " + readAs + " and kept until the game writes the key");
}

}  // namespace savedkey
