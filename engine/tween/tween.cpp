/*
 * Builds an entry with the target, its present value as the start and the requested value as the
 * end, then passes it to launch, which sets the end at once or gives the entry to the engine's
 * TweenSystem. Because the start is read at the call, a replacement carries on from wherever the
 * running animation had got to.
 */
#include "engine/tween/tween.h"

#include "engine/animation/frameclock.h"
#include "engine/camera/camera.h"
#include "engine/loop/engine.h"
#include "engine/objects/transform.h"
#include "engine/tween/tweensystem.h"

namespace engine {

namespace {

// Sets the end value at once when there is nothing to animate over (no
// duration, or no running engine to drive it).
TweenHandle launch(std::shared_ptr<TweenEntry> e) {
    Engine* engine = Engine::running();
    if (!engine) {
        TweenSystem::finishNow(*e);
        return {};
    }
    TweenSystem& sys = engine->system<TweenSystem>();
    if (e->duration <= 0.0f) {
        // An older animation of this kind has to end first, or its next frame would overwrite the
        // value set below.
        sys.killKind(e->kind, e->targetKey);
        TweenSystem::finishNow(*e);
        return {};
    }
    // frameUpdate measures elapsed time from this stamp.
    e->startTime = FrameClock::gameTime();
    return sys.start(std::move(e));
}

}  // namespace

TweenHandle Tween::moveLocal(Transform& target, Vec3 localPosition, float duration, Ease ease) {
    auto e = std::make_shared<TweenEntry>();
    e->kind = TweenKind::MoveLocal;
    e->transform = &target;
    // The address is only compared, never dereferenced; the value is applied through the Ref
    // above.
    e->targetKey = &target;
    e->duration = duration;
    e->ease = ease;
    e->fromVec = target.localPosition();
    e->toVec = localPosition;
    return launch(std::move(e));
}

TweenHandle Tween::rotateLocal(Transform& target, Vec3 localEulerDegrees, float duration, RotateWay way, Ease ease) {
    auto e = std::make_shared<TweenEntry>();
    e->kind = TweenKind::RotateLocal;
    e->transform = &target;
    e->targetKey = &target;
    e->duration = duration;
    e->ease = ease;
    e->way = way;
    e->fromRot = target.localRotation();
    e->toRot = Quat::euler(localEulerDegrees);
    // Angles are kept beside the quaternions because the Euler way blends them. From 0 to 270
    // about one axis, linear and halfway, Euler stands at 135 while Shortest has turned 45 the
    // other way.
    e->fromVec = target.localEulerAngles();
    e->toVec = localEulerDegrees;
    return launch(std::move(e));
}

TweenHandle Tween::fieldOfView(Camera& target, float degrees, float duration, Ease ease) {
    auto e = std::make_shared<TweenEntry>();
    e->kind = TweenKind::FieldOfView;
    e->camera = &target;
    e->targetKey = &target;
    e->duration = duration;
    e->ease = ease;
    e->fromValue = target.fieldOfView;
    e->toValue = degrees;
    return launch(std::move(e));
}

void Tween::kill(Transform& target) {
    // With no engine or no system found, there is nothing to end.
    if (Engine* e = Engine::running())
        if (TweenSystem* s = e->findSystem<TweenSystem>()) s->killTarget(&target);
}

void Tween::kill(Camera& target) {
    if (Engine* e = Engine::running())
        if (TweenSystem* s = e->findSystem<TweenSystem>()) s->killTarget(&target);
}

int Tween::runningCount() {
    Engine* e = Engine::running();
    TweenSystem* s = e ? e->findSystem<TweenSystem>() : nullptr;
    return s ? s->runningCount() : 0;
}

}  // namespace engine
