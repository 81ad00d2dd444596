// The virtual controls the game reads, by the names the touch layout, the
// keyboard and pad maps, input scripts and the autopilot use. The player, the
// weapons and both front-ends take them from here.
#pragma once

namespace controlnames {

// The movement stick's axes, read raw.
inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kVertical = "Vertical";
// The look axes, read smoothed: the body turns with X, the view tilts with Y.
inline constexpr const char* kLookX = "Mouse X";
inline constexpr const char* kLookY = "Mouse Y";
// Held: the look turns slower and the weapons aim.
inline constexpr const char* kAim = "Aim";
// The body's buttons: pressed this frame (the crouches) or held (the jumps, the run).
inline constexpr const char* kCrouch = "Crouch";
inline constexpr const char* kCrouchAim = "CrouchAim";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kHighJump = "Back";
inline constexpr const char* kRun = "Fire2";
// Pressed: opens or closes the player's weapons (the category grid, else the weapons panel).
inline constexpr const char* kInventory = "Inventory";
// Pressed: the weapon selector passes it on to the gun in hand as its scope (peek tilt).
inline constexpr const char* kScope = "Scope";
// The guns: held to fire (it also confirms a choice on the weapons grid), pressed to
// reload, throw a grenade, strike, or fire from a peek.
inline constexpr const char* kFire = "Fire1";
inline constexpr const char* kReload = "Reload";
inline constexpr const char* kThrowGrenade = "ThrowGrenade";
inline constexpr const char* kMelee = "Melee";
inline constexpr const char* kPeekFire = "Fire3";

}  // namespace controlnames
