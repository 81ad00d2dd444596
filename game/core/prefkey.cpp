#include "game/core/prefkey.h"

std::string PrefKey::levelsCompletedKey(int mode) { return LevelsCompleted + std::to_string(mode); }

// Only the grenade match (mode 3) is ever locked.
std::string PrefKey::grenadeMatchUnlockKey() { return ModeUnlocked + "3"; }
