// The HUD's touch controls as the settings panel's layout editor shows them: the same names,
// pictures, anchors, places and sizes as the player rig gives them (hudlayout.h), drawn but
// holding no control, so the player arranges the very controls a match will show.
#pragma once

namespace engine {
class SceneObject;
}

namespace hudpreview {

// Adds one picture per HUD control under `parent`, which covers the whole screen.
void addControls(engine::SceneObject& parent);

}  // namespace hudpreview
