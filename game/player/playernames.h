// Names from outside the code that more than one player-side component reads:
// the tag and the name the player's body carries (the control names are in
// game/core/controlnames.h).
#pragma once

namespace playernames {

// Ladders and pickups know the player's body by it.
inline constexpr const char* kPlayerTag = "Player";
// The name of the player's body object; pickups find it by this name.
inline constexpr const char* kPlayerBodyName = "playerController";

}  // namespace playernames
