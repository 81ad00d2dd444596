// Reads the soldiers' looks and motion from content/figures.json into the
// running engine's figure looks, so every character built afterwards wears
// them. A value that is missing keeps the plain look; a colour that is no
// "#rrggbb" text is reported and keeps it too.
#pragma once

namespace figurelooks {

void load();

}  // namespace figurelooks
