// The frame the four bullet guns other than the shooter share (dual pistols,
// machine gun, shotgun, sniper rifle): the shooter's order of steps without
// the peek tilt and the scope, a run pose that does not end the run, an aim
// toggle that eases in over ten steps, and the dry click. Each gun says
// where it differs through the hooks below, in its own file.
#pragma once
#include "game/weapons/gunbase.h"

class BulletVariant : public GunBase {
public:
    void update() override;

    virtual void fire() = 0;
    virtual void reload() = 0;
    // Applies the stance the aim toggle left: ten steps towards the aimed
    // pose, or one back towards the hip.
    void doswitch();

protected:
    BulletVariant();

    // How far the gun moves towards its retract pose in one frame.
    virtual float retractStep() const { return 2 * step; }
    virtual bool copiesSpreadEveryFrame() const { return true; }
    // The aim toggle's sounds (none unless a gun has them).
    virtual void aimInSound() {}
    virtual void aimOutSound() {}
    // The camera kick each stance gives (a gun that keeps its kick leaves it).
    virtual void stanceRecoil(bool /*aimed*/) {}
    virtual void afterAimOut() {}
    // Step 9 before the dry rule (the machine gun's belt).
    virtual void beforeAmmunitionStep() {}
    // The fire control the dry rule listens to.
    virtual bool dryFireControl() const { return fireHeld(); }
    virtual bool dryClickRearms() const { return true; }
    // Step 10: the default fires on "Fire1" alone.
    virtual void firingStep();

private:
    void poseStep();
    void aimToggle();
};
