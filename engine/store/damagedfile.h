// Setting a damaged store file aside so that a fresh one can take its place.
// The file is never deleted: the player (or we) may still want to recover it.
#pragma once
#include <ctime>
#include <string>

namespace engine {

struct SetAsideResult {
    bool moved = false;
    std::string movedTo;  // the new name of the file once renamed, even if a companion then failed
    std::string error;    // why it (or a companion) could not be moved
};

// Renames `path` to `<path>.damaged-YYYYMMDD-HHMMSS` (local time `when`), with
// "-2", "-3"... appended when that name is taken, so an earlier damaged copy is
// never overwritten. Its -wal, -shm and -journal files move along under the
// new name: left behind, SQLite would replay them into the fresh file.
SetAsideResult moveDamagedFileAside(const std::string& path, std::time_t when);

}  // namespace engine
