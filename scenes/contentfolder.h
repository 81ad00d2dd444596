// The folder the scene builders read their designer tables from: the one the
// runner was given with --content, else the one shipped with the sources.
// Every content file (the tunables and every table) is read through readFile.
#pragma once
#include <string>

namespace contentfolder {

void set(const std::string& dir);
std::string path();
// `<folder>/<file>`.
std::string file(const std::string& name);

// Reads the file at `path` whole into `text`. False when it cannot be read,
// with the reason in `problem`.
bool readFile(const std::string& path, std::string& text, std::string& problem);

}  // namespace contentfolder
