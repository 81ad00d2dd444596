// Aim assistance on the view camera. For now a stand-in that carries the lock
// flag the look controllers obey and the target hit resolution drops on a
// kill; the combat issue fills in the target search and the snap, keeping
// these names.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/objects/transform.h"

class AutoAiming : public engine::Component {
    FPS_COMPONENT(AutoAiming)
public:
    AutoAiming();

    // The last one created; empty once it is destroyed.
    static inline engine::Ref<AutoAiming> instance{"AutoAiming.instance"};

    // While true the look controllers leave the view to the assistance.
    bool locked = false;
    // The hit box locked onto, if any.
    engine::Ref<engine::Transform> target{"AutoAiming.target"};
    // While true no new lock is taken (set for a while after a kill).
    bool targetNull = false;
};
