/*
 * Decides whether an output path would hit a file that must be kept. The checks run from specific
 * to general: the store and its side files, the event log, then the header of whatever lies at the
 * path. The first match supplies the reason.
 */
#include "engine/store/storefiles.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The first bytes of every SQLite database file.
constexpr char kSqliteHeader[] = "SQLite format 3";
constexpr std::array<const char*, 4> kStoreFileSuffixes = {"", "-wal", "-shm", "-journal"};

// Whether the two names reach one file, also when neither exists yet.
bool sameFile(const std::string& a, const std::string& b) {
    // equivalent compares the actual files, so it needs them to exist. When it cannot confirm a
    // match, the resolved paths are compared, which also works for files not created yet.
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    const fs::path ca = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path cb = fs::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

}  // namespace

bool isSqliteFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // The size includes the terminating zero, which belongs to the header: 15 characters plus 1
    // make 16 bytes. A shorter file fails on the count.
    char head[sizeof kSqliteHeader] = {};
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return got == sizeof head && std::memcmp(head, kSqliteHeader, sizeof head) == 0;
}

std::string storeFileRefusal(const std::string& path, const std::string& storePath, const std::string& eventLogPath) {
    // The empty suffix is the store itself and adds no side-file note; for "-wal", suffix + 1
    // skips the dash.
    if (!storePath.empty())
        for (const char* suffix : kStoreFileSuffixes)
            if (sameFile(path, storePath + suffix))
                return "it is the saved-progress store" +
                       std::string(*suffix ? " (its " + std::string(suffix + 1) + " file)" : "");
    if (!eventLogPath.empty() && sameFile(path, eventLogPath)) return "it is the store's analytics event log";
    if (isSqliteFile(path)) return "it is an SQLite database";
    return {};
}

}  // namespace engine
