// The window's fingers on the touch screen, each given to the pointer router as a finger of its
// own from down to up, so the stick, the look area and the buttons each follow their own
// finger at once. SDL's finger ids are large and reused; the router's are small and stay clear
// of the mouse's, the input script's and the controller's.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/ui/pointerrouter.h"
#include "render/sdlinput.h"

namespace app {

class TouchFingers {
public:
    // The router's id of the first finger on the screen; the next ones count up from it.
    static constexpr int kFirstFinger = 11;

    explicit TouchFingers(engine::PointerRouter& router) : router_(router) {}

    void apply(const std::vector<render::WindowInput::Finger>& fingers);
    // Lifts every finger still down where it is (the window lost the focus).
    void liftAll();
    int down() const { return static_cast<int>(ids_.size()); }

private:
    int freeId() const;

    engine::PointerRouter& router_;
    struct Held {
        int id;
        float x, y;
    };
    std::map<std::int64_t, Held> ids_;
};

}  // namespace app
