// Every key of saved progress, with its type and the default its readers use.
// No other file spells a key's text: readers and writers use these constants.
//
// Adding a key: add it here (reusing the PrefKey constant when the key is one
// of PrefKey's members, prefkey.h), then use the constant at its readers and
// writers. The store and `--dump-store` list whatever is stored, so nothing
// else changes.
#pragma once
#include <string>

#include "game/core/prefkey.h"
#include "game/core/savedkey.h"

namespace SavedKeys {

// Booleans are ints 0/1; the polarity is per key and noted where it matters.

// The menu wallet. The main menu seeds both from its scene values the first
// time it finds them absent; every other read uses 0.
inline const SavedKey<int> TotalCoins{PrefKey::TotalCoins, 0};
inline const SavedKey<int> TotalDiamonds{PrefKey::TotalDiamonds, 0};

// The shop wallet, never reconciled with the menu wallet.
inline const SavedKey<int> NumberOfCoins{"NumberOfCoins", 0};
inline const SavedKey<int> NumberOfDaimonds{"NumberOfDaimonds", 0};

inline const SavedKey<int> SelectedCar{"SelectedCar", 0};    // index in the shop's weapon list
inline const SavedKey<int> CurrentLevel{"CurrentLevel", 0};  // zero-based campaign level to play next
inline const SavedKey<int> LevelUnlock{"LevelUnlock", 0};    // highest unlocked campaign level
inline const SavedKey<int> watchedads{"watchedads", 0};      // rewarded videos toward the grenade match
inline const SavedKey<int> TotalGrenadeCount{PrefKey::TotalGrenadeCount, 0};
inline const SavedKey<int> TotalAdernalineCount{PrefKey::TotalAdernalineCount, 0};

// The main menu shows MenuDefaultPlayerName when the key is absent and the
// roster stores it then; the team match reads the empty default.
inline const SavedKey<std::string> PlayerName{PrefKey::PlayerName, ""};
inline const std::string MenuDefaultPlayerName = "『47』乛Vornik";
inline const SavedKey<int> PlayerFlag{PrefKey::PlayerFlag, 0};
inline const SavedKey<int> SelectedLanguage_Cus{PrefKey::SelectedLanguage_Cus, 0};

inline const SavedKey<int> IsSoundMute{PrefKey::IsSoundMute, 0};  // 1 = all sound muted
inline const SavedKey<int> IsMusicMute{PrefKey::IsMusicMute, 0};  // 1 = menu music muted
inline const SavedKey<int> Sound{"Sound", 0};                     // 1 = button sounds off
inline const SavedKey<int> Music{"Music", 0};                     // 1 = background music off
inline const SavedKey<int> Vibration{"Vibration", 0};             // 1 = vibration off
inline const SavedKey<int> AutoFire{"AutoFire", 0};               // 1 = auto fire off

// Read with readOr(the camera's current normal sensitivity). The sliders that write them keep
// them within the look-sensitivity slider's range (content/gameplay.json).
inline const SavedKey<float> CameraSensitivityY{"CameraSensitivityY", 0.0f};
// Written beside CameraSensitivityY; nothing reads it back.
inline const SavedKey<float> CameraSensitivityX{"CameraSensitivityX", 0.0f};

// Settings for weak phones and for players.
// The window's frame-rate cap, one of kFrameRateCaps (another stored value reads as the
// nearest of them); `--frame-cap` overrides it for one run.
inline constexpr int kFrameRateCaps[] = {30, 60, 120};
inline const RangedKey<int> FrameRateCap{"FrameRateCap", 60, 30, 120};
// Percent of the screen's width and height drawn before the picture is scaled up to it.
inline const RangedKey<int> RenderScale{"RenderScale", 100, 50, 100};
// 1 = the HUD's controls mirrored for a left-handed player.
inline const RangedKey<int> LeftHanded{"LeftHanded", 0, 0, 1};

// The touch layout: one group of keys per HUD control, named after the control's object
// ("TouchLayout.FireButton.x"). Absent keys leave the control where the scene puts it.
// Its centre, as fractions of the screen's width and height from the bottom left.
inline RangedKey<float> touchControlX(const std::string& control) {
    return {"TouchLayout." + control + ".x", 0.5f, 0.0f, 1.0f};
}
inline RangedKey<float> touchControlY(const std::string& control) {
    return {"TouchLayout." + control + ".y", 0.5f, 0.0f, 1.0f};
}
// Its size as a multiple of the scene's size (never under 10 mm on the screen, whatever this says).
inline RangedKey<float> touchControlSize(const std::string& control) {
    return {"TouchLayout." + control + ".size", 1.0f, 0.5f, 2.0f};
}
// How opaque its picture is.
inline RangedKey<float> touchControlOpacity(const std::string& control) {
    return {"TouchLayout." + control + ".opacity", 1.0f, 0.2f, 1.0f};
}

// Team-match statistics.
inline const SavedKey<int> TotalKills{"TotalKills", 0};
inline const SavedKey<int> TotalMatch{"TotalMatch", 0};
inline const SavedKey<int> WiningPercentage{"WiningPercentage", 0};  // whole percent
inline const SavedKey<int> PlayerWinMatches{"PlayerWinMatches", 0};
inline const SavedKey<int> PlayerLossMatches{"PlayerLossMatches", 0};
inline const SavedKey<int> TDMWinCound{"TDMWinCound", 0};
inline const SavedKey<int> TeamsArrangement{"TeamsArrangement", 0};  // alternates 0 / 1

// The rate prompt. "LevelsCompleted" is its own key, not the per-mode prefix
// PrefKey::LevelsCompleted ("LEVELS_COMPLETED").
inline const SavedKey<int> LevelsCompleted{"LevelsCompleted", 0};
inline const SavedKey<int> three{"three", 0};  // 1 = prompt after 2 levels shown
inline const SavedKey<int> seven{"seven", 0};  // 1 = prompt after 6 levels shown

// The daily reward.
inline const SavedKey<int> LastReward{"LastReward", 0};
inline const SavedKey<std::string> LastRewardTime{"LastRewardTime", ""};  // ISO 8601 date-time
inline const SavedKey<int> Day{"Day", 0};

// The composite and data-driven keys.
// Highest unlocked entry of the main menu's level list of one mode (0, 1 or 2).
inline SavedKey<int> levelsCompleted(int mode) { return {PrefKey::levelsCompletedKey(mode), 0}; }
// 1 = the grenade match is unlocked.
inline SavedKey<int> grenadeMatchUnlocked() { return {PrefKey::grenadeMatchUnlockKey(), 0}; }
// Not 0 = the shop weapon whose record has this `name` is owned.
inline SavedKey<int> weaponOwned(const std::string& recordName) { return {recordName, 0}; }
// A rewarded offer (named by its grant, "FreeCash"): when it last paid, on the daily reward's
// clock (ISO 8601), and how often it paid on that day.
inline SavedKey<std::string> offerLastPaid(const std::string& grant) { return {"Offer." + grant + ".last", ""}; }
inline SavedKey<int> offerPaidToday(const std::string& grant) { return {"Offer." + grant + ".count", 0}; }

}  // namespace SavedKeys
