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
// Ladders and pickups know the player's body by it.
inline constexpr const char* kPlayerTag = "Player";
// The name of the player's body object; pickups find it by this name.
inline constexpr const char* kPlayerBodyName = "playerController";

}  // namespace playernames
