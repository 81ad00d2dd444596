// The files beside a store that nothing but the store itself may write: the
// store, its SQLite companions and the analytics event log, and beyond them
// any SQLite file at all. An output option (the log, a picture) aimed at one
// of them would destroy saved progress, so it is refused instead.
#pragma once
#include <string>

namespace engine {

// True when `path` is a regular file that starts as every SQLite database does.
bool isSqliteFile(const std::string& path);

// Why `path` must not be replaced or emptied ("it is the saved-progress
// store"), or an empty text when it may be. `eventLogPath` may be empty.
std::string protectedFileReason(const std::string& path, const std::string& storePath, const std::string& eventLogPath);

}  // namespace engine
