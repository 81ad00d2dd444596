// Names from outside the code that more than one player-side component reads:
// virtual controls and the tag the player's body carries.
#pragma once

namespace playernames {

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
// Ladders and pickups know the player's body by it.
inline constexpr const char* kPlayerTag = "Player";
// The name of the player's body object; pickups find it by this name.
inline constexpr const char* kPlayerBodyName = "playerController";

}  // namespace playernames
