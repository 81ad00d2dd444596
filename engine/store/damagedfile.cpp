/*
 * Moves a store file and its companions to one shared new name. It first looks for a name that is
 * free for the whole set, then renames the main file, then each companion that exists. The first
 * rename that fails ends the work, and whatever was moved by then stays moved.
 */
#include "engine/store/damagedfile.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

bool nameTaken(const std::string& name) {
    std::error_code ec;
    // symlink_status: a dangling link still occupies the name.
    return fs::exists(fs::symlink_status(name, ec));
}

std::string timestamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Free together with its companion names, so that no rename overwrites anything.
bool setTaken(const std::string& name) {
    if (nameTaken(name)) return true;
    for (const char* suffix : kCompanionSuffixes)
        if (nameTaken(name + suffix)) return true;
    return false;
}

std::string freeName(const std::string& path, std::time_t when) {
    const std::string base = path + ".damaged-" + timestamp(when);
    std::string name = base;
    // The unnumbered name counts as the first, so numbering starts at 2: with base and base-2 both
    // taken, the loop ends on base-3. A leftover base-wal alone is enough to make base count as
    // taken.
    for (int n = 2; setTaken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

SetAsideResult moveDamagedFileAside(const std::string& path, std::time_t when) {
    SetAsideResult result;
    const std::string target = freeName(path, when);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        result.error = ec.message();
        return result;
    }
    result.movedTo = target;
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path + suffix;
        // A missing companion is normal, and renaming it would be reported as an error.
        if (!nameTaken(companion)) continue;
        fs::rename(companion, target + suffix, ec);
        if (ec) {
            result.error = "moved it to " + target + " but not " + companion + ": " + ec.message();
            return result;
        }
    }
    result.moved = true;
    return result;
}

}  // namespace engine
