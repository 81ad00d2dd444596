// Every sound of the game by name, made once per process from the sound
// table (the scenes read content/sounds.json into it) and shared by every
// scene build. Builders of every layer ask it for the clip a field plays;
// samples are only synthesised when a mixer first plays a clip.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audioclip.h"

namespace engine {

class SoundBank {
public:
    // Fills the bank the first time a clip is asked for.
    using Loader = std::function<std::vector<AudioClip>()>;
    static void setLoader(Loader loader);
    // Replaces what the bank holds (the next ask does not load again).
    static void install(std::vector<AudioClip> clips);

    // The sound of that name. A bank with no such sound gives a silent clip
    // of no length under that name and logs it once; a bank that nothing
    // filled (a test without the game's table) gives the silent clip quietly.
    static AudioClip clip(const std::string& name);
    static const std::vector<AudioClip>& all();
};

}  // namespace engine
