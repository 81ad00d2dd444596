/*
 * Keeps one table of clips for the process, filled by the loader on the first lookup and searched
 * by name.
 */
#include "engine/audio/soundbank.h"

#include <set>

#include "engine/log/log.h"

namespace engine {

namespace {

struct Bank {
    SoundBank::Loader loader;
    bool filled = false;
    std::vector<AudioClip> clips;
    std::set<std::string> reported;
};

Bank& bank() {
    static Bank b;
    return b;
}

void fill() {
    Bank& b = bank();
    if (b.filled || !b.loader) return;
    // Set before the loader runs, so a loader that asks the bank for a clip does not start itself
    // again.
    b.filled = true;
    b.clips = b.loader();
}

}  // namespace

void SoundBank::setLoader(Loader loader) { bank().loader = std::move(loader); }

void SoundBank::install(std::vector<AudioClip> clips) {
    bank().clips = std::move(clips);
    bank().filled = true;
}

AudioClip SoundBank::clip(const std::string& name) {
    fill();
    Bank& b = bank();
    for (const AudioClip& c : b.clips)
        if (c.name() == name) return c;
    // insert() reports true only for a name not yet in the set, which limits the error to one per
    // name.
    if (b.filled && b.reported.insert(name).second)
        Log::error("the sound table has no sound \"" + name + "\"; it stays silent");
    return AudioClip(name, 0.0f);
}

const std::vector<AudioClip>& SoundBank::all() {
    fill();
    return bank().clips;
}

}  // namespace engine
