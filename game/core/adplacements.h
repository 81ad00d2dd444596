// The advertising placements the game asks for. Both result screens (a
// campaign level's and a team match's) request the priority interstitial.
#pragma once

namespace AdPlacements {

inline constexpr const char* PriorityInterstitial = "PlaceHolder_MainMenu";

}  // namespace AdPlacements
