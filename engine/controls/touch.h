// One finger on the screen as the game sees it during a frame: where it is and how far it
// moved since the previous frame. Positions are in screen pixels, as the touch source gives them.
#pragma once

namespace engine {

struct Touch {
    int id = -1;
    float x = 0, y = 0;
    float deltaX = 0, deltaY = 0;
};

}  // namespace engine
