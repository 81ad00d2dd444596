// Moves a gun's view model (the shaped parts of the gun in hand) with what
// its clips do: a shot kicks it back and the muzzle up, a reload dips and
// rolls it, putting the gun away lowers it out of sight and drawing it raises
// it again. It sits on the model, a child of the gun, and reads the gun's
// clip player there, so the gun's own stance (hip, aim, run, retract) stays
// the gun's and the motion comes on top.
#pragma once
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class ClipPlayer;
}
class GunBase;

class ViewModelMotion : public engine::Component {
    FPS_COMPONENT(ViewModelMotion)
public:
    ViewModelMotion();

    // How far each motion goes at its height: metres and degrees.
    float kickBack = 0.04f;
    float kickPitch = 6.0f;
    float dipDrop = 0.1f;
    float dipPitch = 20.0f;
    float dipRoll = 25.0f;
    float lowerDrop = 0.3f;
    float lowerPitch = 40.0f;

    // How far into each motion the model is this frame, 0..1.
    struct Amounts {
        float kick = 0, dip = 0, lowered = 0;
    };
    Amounts amounts() const { return amounts_; }

    void awake() override;
    void lateUpdate() override;

private:
    Amounts measure() const;

    engine::Ref<engine::ClipPlayer> clips_;
    engine::Ref<GunBase> gun_;
    engine::Vec3 restPosition_{};
    engine::Quat restRotation_{};
    Amounts amounts_;
};
