// Moves a gun's view model (the shaped parts of the gun in hand) with what
// its clips do: a shot kicks it back and the muzzle up, a reload dips and
// rolls it, putting the gun away lowers it out of sight and drawing it raises
// it again. It sits on the model, a child of the gun, and reads the gun's
// clip player there, so the gun's own stance (hip, aim, run, retract) stays
// the gun's and the motion comes on top. At the hip the model is held a
// little up, in and turned (`hold`, `holdTurn`) so it shows its side; as the
// gun comes up to aim that gives way, and the sights sit on the gun's own
// line through the middle of the view.
#pragma once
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
    static const engine::FieldTable& publishedFields();

    // Where the model is held at the hip, in the gun's frame: metres and degrees.
    engine::Vec3 hold{};
    engine::Vec3 holdTurn{};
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
        float kick = 0, dip = 0, lowered = 0, aimed = 0;
    };
    Amounts amounts() const { return amounts_; }

    void awake() override;
    void lateUpdate() override;

private:
    Amounts measure() const;

    engine::Ref<engine::ClipPlayer> clips_;
    engine::Ref<GunBase> gun_;
    Amounts amounts_;
};
