// Reads a 16-bit PCM WAV file (mono or stereo, any rate) into a clip: the
// voice-over lines the repository keeps as files.
#pragma once
#include <string>

#include "engine/audio/audioclip.h"

namespace engine {

// The clip named `name` holding the file's samples; an empty clip and the
// reason in `why` for a file that is missing, damaged or of another kind.
AudioClip readWavClip(const std::string& name, const std::string& path, std::string& why);

}  // namespace engine
