// Touch down and up on a UI object (a turntable, a hold-to-fire pad). The
// window front-end calls pointerDown/pointerUp; tests call them directly.
#pragma once
#include "engine/core/listenerlist.h"

namespace engine {

class PointerEvents : public Component {
    FPS_COMPONENT(PointerEvents)
public:
    PointerEvents();

    ListenerId addDownListener(std::function<void()> fn) { return onDown_.add(std::move(fn)); }
    ListenerId addUpListener(std::function<void()> fn) { return onUp_.add(std::move(fn)); }
    void removeAllListeners();

    // Ignored while the object is inactive or the component disabled. A
    // release without a press is ignored too; returns whether it was delivered.
    bool pointerDown();
    bool pointerUp();
    bool pressed() const { return pressed_; }

    void onDisable() override;

private:
    ListenerList<> onDown_;
    ListenerList<> onUp_;
    bool pressed_ = false;
};

}  // namespace engine
