// Hides a transient HUD message `hideSeconds` seconds (game time) after each
// time it is shown. Every showing queues its own hide: shown again before an
// earlier hide is due, it still goes at that earlier time.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class SceneObject;
}

class TimedHide : public engine::Component {
    FPS_COMPONENT(TimedHide, "disableobj")
public:
    TimedHide();
    static const engine::FieldTable& publishedFields();

    void onEnable() override;
    void awake() override;

    void hide();

    // This component's own object.
    engine::Ref<engine::SceneObject> obj;
    int hideSeconds = 1;
};
