// A ladder's trigger volume. While the player stays inside it, it tells the
// player controller the ladder's line at the player's height, which way is
// up along it and which way the climber faces.
#pragma once
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class Transform;
}

class Ladder : public engine::Component {
    FPS_COMPONENT(Ladder)
public:
    static const engine::FieldTable& publishedFields();

    void start() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    engine::Ref<engine::Transform> ladderTop;
    engine::Ref<engine::Transform> ladderBottom;
    // Unit vector from bottom to top; zero when the two coincide.
    engine::Vec3 direction;
    engine::Quat myrotation;

    // Working values of the last contact.
    float ControllerY = 0.0f;
    float lengthDiagonal = 0.0f;
    engine::Vec3 delta;
    float lengthB = 0.0f;
    float wantedX = 0.0f;
    float wantedZ = 0.0f;
    engine::Vec3 wantedLadderposition;
    bool test = false;
};
