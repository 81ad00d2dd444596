// Shows a companion object whenever its own object is shown.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class SceneObject;
}

class OnEnableFunction : public engine::Component {
    FPS_COMPONENT(OnEnableFunction)
public:
    static const engine::FieldTable& publishedFields();

    void onEnable() override;

    engine::Ref<engine::SceneObject> AssetPaste;
};
