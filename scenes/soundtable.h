// The table of the game's sounds (content/sounds.json): per clip name its
// length and its synthesiser recipe, or the name of a sound it sounds like,
// or a WAV file of the content folder (the spoken voice-over lines).
// The build list hands it to the engine's sound bank, which every scene
// builder asks for the clips its fields play.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audioclip.h"

namespace soundtable {

// Every sound of the table, each synthesised on first play. A missing or
// damaged table, or a damaged entry, is reported in one log line each; a
// damaged entry with a length still gives a silent clip of that length.
std::vector<engine::AudioClip> read();

// Hands the table to the engine's sound bank (once; the bank reads it on its first ask).
void useForTheBank();
// Has the bank read the table now rather than on the first clip a scene
// asks for: the splash does it while its card shows, so that the main menu's
// load frame does not read the table and its files.
void readIntoTheBank();
// The bank's clip of that name, the table handed to it first.
engine::AudioClip clip(const std::string& name);
// The clips "<list> 1", "<list> 2", ... of the bank, up to the first number it lacks.
std::vector<engine::AudioClip> numbered(const std::string& list);

}  // namespace soundtable
