// Content tables read at start. `tunables.json` holds designer numbers as
// { "ComponentType": { "field": value, ... }, ... }; each entry becomes a field
// override applied to every component of that type before it wakes.
#pragma once
#include <string>
#include <vector>

#include "engine/loop/engine.h"

namespace app {

// The content folder: the one given, else the one shipped with the sources.
std::string resolveContentDir(const std::string& given);

// Reads one content file whole into `text`. False when it cannot be read, with
// the reason in `problem`. Every content file is read through here.
bool readContentFile(const std::string& path, std::string& text, std::string& problem);

// One designer table: `<dir>/<name>.json` and its text.
struct ContentFile {
    std::string name;
    std::string path;
    std::string text;
};
// Every table of the folder except the tunables, by name; what cannot be read is
// reported in `problems` and left out. A missing folder gives nothing (readTunables reports it).
std::vector<ContentFile> readContentTables(const std::string& dir, std::vector<std::string>& problems);

// Reads `<dir>/tunables.json`. A missing file gives nothing; a missing folder or
// a damaged file is reported in `problems` and gives nothing, so the built-in
// values stand.
std::vector<engine::FieldOverride> readTunables(const std::string& dir, std::vector<std::string>& problems);

}  // namespace app
