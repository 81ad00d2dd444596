#include "scenes/hudpreview.h"

#include "engine/objects/sceneobject.h"
#include "engine/ui/image.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/recttransform.h"
#include "scenes/hudlayout.h"

using namespace engine;

namespace hudpreview {

namespace {

// One row of the table. `anchor` is a corner of the parent as a fraction of its size, and `at` is
// the offset from that corner in canvas units.
struct Control {
    const char* name;
    const char* picture;
    Vec2 anchor, at, size;
};

// The rig's controls that a thumb reaches (playerrig.cpp, playerweapons.cpp); the crouch and
// stand buttons share one place, as do the auto-fire pair. The pause button sits on the
// scene's own corner canvas, not the rig's HUD, and keeps its place.
const Control kControls[] = {
    {"FireButton", "fire button", hudlayout::kRightCorner, hudlayout::kFire, hudlayout::kFireSize},
    {"JumpButton", "jump button", hudlayout::kRightCorner, hudlayout::kJump, hudlayout::kButtonSize},
    {"HighJumpButton", "high jump button", hudlayout::kRightCorner, hudlayout::kHighJump, hudlayout::kButtonSize},
    {"ReloadButton", "reload button", hudlayout::kRightCorner, hudlayout::kReload, hudlayout::kButtonSize},
    {"CrouchAimButton", "crouch aim button", hudlayout::kRightCorner, hudlayout::kCrouchAim, hudlayout::kButtonSize},
    {"PeekFireButton", "peek fire button", hudlayout::kRightCorner, hudlayout::kPeekFire, hudlayout::kButtonSize},
    {"ScopeButton", "scope button", hudlayout::kRightCorner, hudlayout::kScope, hudlayout::kButtonSize},
    {"GrenadeButton", "grenade button", hudlayout::kRightCorner, hudlayout::kGrenade, hudlayout::kButtonSize},
    {"MeleeButton", "melee button", hudlayout::kRightCorner, hudlayout::kMelee, hudlayout::kButtonSize},
    {"StandIcon", "crouch button", hudlayout::kRightCorner, hudlayout::kCrouch, hudlayout::kButtonSize},
    {"RunButton", "run button", hudlayout::kRightCorner, hudlayout::kRun, hudlayout::kButtonSize},
    {"AimButton", "aim button", hudlayout::kRightCorner, hudlayout::kAim, hudlayout::kButtonSize},
    {"MoveStick", "move stick", hudlayout::kLeftCorner, hudlayout::kStick, hudlayout::kStickSize},
    {"WeaponsButton", "weapons button", hudlayout::kLeftTop, hudlayout::kWeaponsButton, hudlayout::kWeaponsButtonSize},
    {"AutoFireOn", "auto fire on", hudlayout::kRightTop, hudlayout::kAutoFire, hudlayout::kAutoFireSize},
};

}  // namespace

// Nothing is cleared first, so a second call under the same parent would add a second full set.
void addControls(SceneObject& parent) {
    for (const Control& c : kControls) {
        SceneObject* o = createObject(c.name, &parent.transform());
        auto* rect = o->addComponent<RectTransform>();
        // With both anchors on one point the control does not stretch with the parent, and
        // sizeDelta is its plain size. FireButton, anchored at {1, 0} with an offset of {-120,
        // 200}, sits 120 left of and 200 above the bottom-right corner at 140 by 140.
        rect->anchorMin = rect->anchorMax = c.anchor;
        rect->sizeDelta = c.size;
        rect->setAnchoredPosition(c.at);
        o->addComponent<Image>()->picture = Picture(c.picture);
        // Added without any listener, so a press here sets off no game action.
        o->addComponent<PointerEvents>();
    }
}

}  // namespace hudpreview
