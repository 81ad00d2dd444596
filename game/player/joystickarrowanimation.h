// The direction arrows around the on-screen movement stick: each frame they
// show which way the stick is pushed.
#pragma once
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class SceneObject;
}

class JoystickArrowAnimation : public engine::Component {
    FPS_COMPONENT(JoystickArrowAnimation, "JoustickArrowAnimation")
public:
    static const engine::FieldTable& publishedFields();

    void update() override;

    // 0 right, 1 left, 2 up, 3 down.
    std::vector<engine::Ref<engine::SceneObject>> arrows;
};
