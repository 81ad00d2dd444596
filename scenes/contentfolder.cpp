#include "scenes/contentfolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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

bool readFile(const std::string& path, std::string& text, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) {
        problem = "cannot be read";
        return false;
    }
    text = all.str();
    return true;
}

}  // namespace contentfolder
