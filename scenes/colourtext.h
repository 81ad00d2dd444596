// Colours as the designer tables write them: "#rrggbb" or "#rrggbbaa".
#pragma once
#include <string>

#include "engine/ui/colour.h"

class ContentTable;

namespace colourtext {

// False (and `out` unchanged) for anything else.
bool parse(const std::string& text, engine::Colour& out);

// Reads entry `key` of `table` into `out`. One that is not there leaves
// `out` as it is; one that is no colour is reported and leaves it too.
void read(const ContentTable& table, const std::string& key, engine::Colour& out);

}  // namespace colourtext
