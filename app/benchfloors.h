// What a frame cannot cost less than, measured in the same run as the game's
// frames (--bench-frames): an empty scene's frame, raw Bullet ray and capsule
// queries, and raw SQLite writes with the store's own settings.
#pragma once
#include <iosfwd>
#include <string>

namespace app {

// Prints one line per floor; `scratchDir` holds the throw-away SQLite file.
void printFloors(std::ostream& out, const std::string& scratchDir);

}  // namespace app
