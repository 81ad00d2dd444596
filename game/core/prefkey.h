// Key and scene names shared by the main menu and the team match. Defined in
// the header so that they are ready before any other static that reads them.
// The typed keys with their defaults are in savedkeys.h; scene indices in scenelist.h.
#pragma once
#include <string>

struct PrefKey {
    static inline const std::string LevelsCompleted = "LEVELS_COMPLETED";  // prefix: + mode number
    static inline const std::string ModeUnlocked = "ModeUnlocked";         // prefix: + "3"
    static inline const std::string TotalCoins = "TOTAL_COINS";
    static inline const std::string TotalDiamonds = "TOTAL_DIAMONDS";
    static inline const std::string GamePlaySceneName = "FpsGamePlay";
    static inline const std::string MainMenuSceneName = "MainMenu";
    static inline const std::string TDMSceneName = "Gameplay 1";
    static inline const std::string GrenadeSceneName = "GrenadeMatch";
    static inline const std::string IsSoundMute = "SOUND_MUTE";
    static inline const std::string IsMusicMute = "MUSIC_MUTE";
    static inline const std::string PlayerName = "PLAYER_NAME";
    static inline const std::string PlayerFlag = "PLAYER_FLAG";
    static inline const std::string TotalGrenadeCount = "TOTAL_GRENADE_COUNT";
    static inline const std::string TotalAdernalineCount = "TOTAL_ADERNALINE_COUNT";
    static inline const std::string SelectedLanguage_Cus = "SelectedLanguage_Cus";

    // The composite keys: the prefix followed at once by decimal text, no separator.
    static std::string levelsCompletedKey(int mode);
    static std::string grenadeMatchUnlockKey();
};
