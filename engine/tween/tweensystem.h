// Runs the value animations once per frame, after the updates (so a pose
// step of the game and an animation on the same transform resolve the same
// way every frame: the animation wins). Made on first use by Tween.
#pragma once
#include <memory>
#include <vector>

#include "engine/loop/enginesystem.h"
#include "engine/math/quat.h"
#include "engine/objects/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

class Camera;
class Transform;

enum class TweenKind { MoveLocal, RotateLocal, FieldOfView };

struct TweenEntry {
    TweenKind kind;
    Ref<Transform> transform{"tween target"};
    Ref<Camera> camera{"tween camera"};
    const void* targetKey = nullptr;  // the target's address, for "one per kind per target"
    double startTime = 0;
    float duration = 0;
    Ease ease = Ease::Linear;
    RotateWay way = RotateWay::Shortest;
    Vec3 fromVec, toVec;
    Quat fromRot, toRot;
    float fromValue = 0, toValue = 0;
    bool done = false;
};

class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(Engine&) {}

    TweenHandle start(std::shared_ptr<TweenEntry> entry);
    void killTarget(const void* targetKey);
    void killKind(TweenKind kind, const void* targetKey);
    // Puts the end value on the target now.
    static void finishNow(TweenEntry& e) { apply(e, 1.0f); }
    int runningCount() const;

    void frameUpdate() override;
    void sceneUnloading(Scene&) override;

private:
    // False once the target is gone.
    static bool apply(TweenEntry& e, float t);

    std::vector<std::shared_ptr<TweenEntry>> entries_;
};

}  // namespace engine
