// The files a run's outputs (the log, the rendered sound) must never
// overwrite: the saved-progress store with its side files, and any other
// SQLite database.
#pragma once
#include <string>

namespace engine {

// Why `path` must not be written as an output ("it is the saved-progress
// store (its wal file)", "it is an SQLite database"), or empty when it may.
std::string storeFileRefusal(const std::string& path, const std::string& storePath);

}  // namespace engine
