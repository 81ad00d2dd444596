// The files a run's outputs (the log, a picture, the rendered sound) must
// never overwrite: the saved-progress store with its side files and its
// analytics event log, and any other SQLite database. An output aimed at one
// of them would destroy saved progress, so it is refused instead.
#pragma once
#include <string>

namespace engine {

// True when `path` is a regular file that starts as every SQLite database does.
bool isSqliteFile(const std::string& path);

// Why `path` must not be written as an output ("it is the saved-progress
// store (its wal file)", "it is an SQLite database"), or empty when it may.
// `eventLogPath`, the store's event log, is refused too when given.
std::string storeFileRefusal(const std::string& path, const std::string& storePath,
                             const std::string& eventLogPath = "");

}  // namespace engine
