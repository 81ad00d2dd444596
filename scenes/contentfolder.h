// The folder the scene builders read their designer tables from: the one the
// runner was given with --content, else the one shipped with the sources.
#pragma once
#include <string>

namespace contentfolder {

void set(const std::string& dir);
std::string path();
// `<folder>/<file>`.
std::string file(const std::string& name);

}  // namespace contentfolder
