#include "scenes/contentfolder.h"

#include <filesystem>

namespace contentfolder {

namespace {
std::string& folder() {
    static std::string dir = FPS_CONTENT_DIR;
    return dir;
}
}  // namespace

void set(const std::string& dir) {
    if (!dir.empty()) folder() = dir;
}

std::string path() { return folder(); }

std::string file(const std::string& name) { return (std::filesystem::path(folder()) / name).string(); }

}  // namespace contentfolder
