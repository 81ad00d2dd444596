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

// Reads `<dir>/tunables.json`. A missing file gives nothing; a missing folder, a
// damaged file or one that is not a readable file is reported in one line in
// `problems` and gives nothing, so the built-in values stand.
std::vector<engine::FieldOverride> readTunables(const std::string& dir, std::vector<std::string>& problems);

}  // namespace app
