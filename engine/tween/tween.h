// Value animation: move or rotate a transform, or change a camera's field of
// view, over a duration of game time (a time scale of 0 holds it). Each
// starts from the target's current value and lands exactly on the end value
// when the duration is over. One animation per kind per target: a new move
// on a transform replaces the move already running there (a rotation on it
// goes on). Targets are held weakly, so a destroyed target ends its
// animations quietly. A duration of 0 or less sets the value at once.
#pragma once
#include "engine/math/vec3.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweenhandle.h"

namespace engine {

class Camera;
class Transform;

enum class RotateWay {
    Shortest,  // the shortest arc to the end rotation
    Euler,     // each Euler angle straight to its end value, however far (0 -> 270 turns 270)
};

struct Tween {
    static TweenHandle moveLocal(Transform& target, Vec3 localPosition, float duration, Ease ease = Ease::Linear);
    static TweenHandle rotateLocal(Transform& target, Vec3 localEulerDegrees, float duration,
                                   RotateWay way = RotateWay::Shortest, Ease ease = Ease::Linear);
    static TweenHandle fieldOfView(Camera& target, float degrees, float duration, Ease ease = Ease::Linear);

    // Ends every animation on the target where it stands.
    static void kill(Transform& target);
    static void kill(Camera& target);
    // Animations running now, across all targets.
    static int runningCount();
};

}  // namespace engine
