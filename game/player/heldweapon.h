// What the weapon selector asks of a weapon it holds: come up, go down, and
// take the reserve the selector counts for it. The weapons implement it;
// their published messages "doNormal", "doRetract" and "pickAmmo" (the
// entry points of scene authors and input scripts) call the same.
#pragma once
#include <functional>

namespace engine {
class SceneObject;
}

class HeldWeapon {
public:
    virtual ~HeldWeapon() = default;
    virtual void comeUp() = 0;
    virtual void goDown() = 0;
    virtual void takeSelectorReserve(int reserve) = 0;

    // Asks every held weapon on `weapon` and on the active objects below it
    // (the weapon's own object must be active). A weapon that fails is logged
    // under its name and the others are still asked. False when none was there.
    static bool askAll(engine::SceneObject& weapon, const std::function<void(HeldWeapon&)>& ask);
};
