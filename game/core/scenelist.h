// Build indices of the scenes and the names PrefKey does not hold. The
// builders are registered under these in scenes/buildlist.cpp; loaders name
// a scene by these constants or by PrefKey's scene names.
#pragma once
#include <string>

namespace SceneList {

inline constexpr int SplashIndex = 0;    // the first scene of the build
inline constexpr int MainMenuIndex = 1;  // PrefKey::MainMenuSceneName
inline constexpr int UnusedIndex = 2;    // kept free: nothing loads it
inline constexpr int CampaignIndex = 3;  // PrefKey::GamePlaySceneName
inline constexpr int TDMIndex = 4;       // PrefKey::TDMSceneName
inline constexpr int GrenadeIndex = 5;   // PrefKey::GrenadeSceneName
inline constexpr int CorridorsIndex = 6;
inline constexpr int ShowroomIndex = 7;  // the soldiers in their clips, for pictures; nothing loads it

inline const std::string SplashSceneName = "Splash";
inline const std::string UnusedSceneName = "Unused";
inline const std::string CorridorsSceneName = "corridors";
inline const std::string ShowroomSceneName = "Showroom";

}  // namespace SceneList
