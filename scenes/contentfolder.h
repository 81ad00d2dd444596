// The folder the scene builders read their designer tables from: the one the
// runner was given with --content, else the one shipped with the sources.
#pragma once
#include <string>

namespace contentfolder {

void set(const std::string& dir);
std::string path();
// `<folder>/<file>`.
std::string file(const std::string& name);

// Reads a whole content file without ever blocking or throwing: a file that
// is not a regular file (a folder, a FIFO, a device) or cannot be read gives
// false and the reason in `problem` ("is a folder, not a file").
bool readFile(const std::string& path, std::string& text, std::string& problem);

}  // namespace contentfolder
