// The touch buttons' icons, from content/icons.json: a small grid of lit
// cells over the top of the button, drawn as plain squares, and the button's
// short label under it. Both are laid out in fractions of the button, so a
// button the player resizes in the touch layout editor keeps its icon.
// A picture with no icon in the table keeps the plain pad and its name.
#pragma once
#include <string>

namespace engine {
class SceneObject;
}

namespace buttonicons {

// Gives `button` the icon of its picture `picture`; false when the table has none.
bool add(engine::SceneObject& button, const std::string& picture);

}  // namespace buttonicons
