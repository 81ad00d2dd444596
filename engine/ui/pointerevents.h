// Touch down and up on a UI object (a turntable, a hold-to-fire pad, a stick). The pointer
// router calls pointerDown/pointerUp for the finger that landed on it, and pointerMove while
// that finger moves; tests call them directly.
#pragma once
#include "engine/core/listenerlist.h"
#include "engine/ui/vec2.h"

namespace engine {

class PointerEvents : public Component {
    FPS_COMPONENT(PointerEvents)
public:
    PointerEvents();

    ListenerId addDownListener(std::function<void()> fn) { return onDown_.add(std::move(fn)); }
    ListenerId addUpListener(std::function<void()> fn) { return onUp_.add(std::move(fn)); }
    // Screen pixels (origin top left): where the finger is and how far it moved since the last call.
    ListenerId addMoveListener(std::function<void(Vec2 position, Vec2 delta)> fn) { return onMove_.add(std::move(fn)); }
    void removeAllListeners();

    // Ignored while the object is inactive or the component disabled. A
    // release without a press is ignored too; returns whether it was delivered.
    bool pointerDown();
    bool pointerUp();
    // Only while pressed; returns whether it was delivered.
    bool pointerMove(Vec2 position, Vec2 delta);
    bool pressed() const { return pressed_; }
    // Where the finger that pressed it is, in screen pixels (as last given to the router).
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }

    void onDisable() override;

private:
    ListenerList<> onDown_;
    ListenerList<> onUp_;
    ListenerList<Vec2, Vec2> onMove_;
    Vec2 position_;
    bool pressed_ = false;
};

}  // namespace engine
