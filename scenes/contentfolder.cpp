/*
 * Keeps the content folder in one process-wide string, builds file paths from it and reads whole
 * files, reporting failures as text instead of throwing.
 */
#include "scenes/contentfolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace contentfolder {

namespace {
// The static is set up on first use, so a call to set() at any time replaces an already
// initialised value.
std::string& folder() {
    static std::string dir = FPS_CONTENT_DIR;
    return dir;
}
}  // namespace

void set(const std::string& dir) {
    // An empty folder name is ignored and the current one stays.
    if (!dir.empty()) folder() = dir;
}

std::string path() { return folder(); }

std::string file(const std::string& name) { return (std::filesystem::path(folder()) / name).string(); }

bool readFile(const std::string& path, std::string& text, std::string& problem) {
    // Checked before opening: opening a FIFO waits for a writer, and a folder
    // opens fine and then fails the first read.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        problem = "not found";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        problem = std::filesystem::is_directory(status) ? "is a folder, not a file" : "is not a regular file";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    // Failures before this point leave the caller's text untouched; a failed read below can leave
    // part of the file in it.
    text.clear();
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    // fread returns 0 both at the end and on an error, so ferror decides; errno is saved before
    // fclose can change it.
    const bool failed = std::ferror(f) != 0;
    const int error = errno;
    std::fclose(f);
    if (failed) {
        problem = std::string("cannot be read (") + std::strerror(error) + ")";
        return false;
    }
    return true;
}

}  // namespace contentfolder
