/*
 * Translates SDL touch events into presses on the pointer router. The map ids_ ties each SDL
 * finger to its small router number and last known position from down to up, and that position is
 * where a finger is lifted when no up event arrives.
 */
#include "app/touchfingers.h"

namespace app {

// Returns the lowest number not held: with 11 and 12 down, lifting 11 makes it the next one given
// out.
int TouchFingers::freeId() const {
    for (int id = kFirstFinger;; ++id) {
        bool used = false;
        for (const auto& [sdl, held] : ids_) used = used || held.id == id;
        if (!used) return id;
    }
}

void TouchFingers::apply(const std::vector<render::WindowInput::Finger>& fingers) {
    using Phase = render::WindowInput::FingerPhase;
    for (const auto& f : fingers) {
        auto it = ids_.find(f.id);
        switch (f.phase) {
            case Phase::Down: {
                // A finger SDL never lifted comes down again: lift the old one first.
                if (it != ids_.end()) {
                    router_.fingerUp(it->second.id, it->second.x, it->second.y);
                    ids_.erase(it);
                }
                const int id = freeId();
                ids_[f.id] = {id, f.x, f.y};
                router_.fingerDown(id, f.x, f.y);
                break;
            }
            case Phase::Move:
                // A finger with no press on record, such as one already lifted by liftAll, is
                // ignored until it comes down again.
                if (it == ids_.end()) break;
                it->second.x = f.x;
                it->second.y = f.y;
                router_.fingerMove(it->second.id, f.x, f.y);
                break;
            case Phase::Up:
                if (it == ids_.end()) break;
                router_.fingerUp(it->second.id, f.x, f.y);
                ids_.erase(it);
                break;
        }
    }
}

void TouchFingers::liftAll() {
    for (const auto& [sdl, held] : ids_) router_.fingerUp(held.id, held.x, held.y);
    ids_.clear();
}

}  // namespace app
