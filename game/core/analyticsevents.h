// Every analytics event the game logs; there are no others. Events carry no
// parameters: the name is the whole record.
#pragma once
#include <string_view>

namespace AnalyticsEvents {

inline constexpr std::string_view Game_Start = "Game_Start";                  // the guns shop starts
inline constexpr std::string_view TDM_Mode_Selected = "TDM_Mode_Selected";    // team-match start button
inline constexpr std::string_view TDM_Match_Start = "TDM_Match_Start";        // team-match manager created
inline constexpr std::string_view TDM_Mode_Completed = "TDM_Mode_Completed";  // the match's time is over
inline constexpr std::string_view Player_Win_TDM_Match = "Player_Win_TDM_Match";
inline constexpr std::string_view Player_Losing_TDM_Match = "Player_Losing_TDM_Match";

}  // namespace AnalyticsEvents
