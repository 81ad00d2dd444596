/*
 * Turns the "sounds" content table into audio clips for the engine's sound bank. read() makes
 * three passes: lengths and layer recipes first, then "like" borrowing, then one clip per sound
 * from a WAV file, a synthesised recipe or silence. The recipe readers return a bool and a problem
 * text, which read() puts in the log. The bank calls read() as its loader, so the functions that
 * ask the bank go through useForTheBank() first.
 */
#include "scenes/soundtable.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audiosystem.h"
#include "engine/audio/soundbank.h"
#include "engine/audio/synth.h"
#include "engine/audio/wavreader.h"
#include "scenes/contentfolder.h"
#include "scenes/contenttable.h"

namespace soundtable {

namespace {

using engine::SynthLayer;
using engine::SynthRecipe;
using Kind = ContentTable::Kind;

constexpr const char* kTable = "sounds";

// An entry that is there must be a number.
bool number(const ContentTable& t, const char* key, float& out, std::string& problem) {
    // A missing key is no fault: `out` is left as it was, so the default the caller put there
    // stands.
    if (!t.has(key)) return true;
    const std::optional<float> n = t.at(key).asNumber();
    if (!n) {
        problem = std::string("\"") + key + "\" is not a number";
        return false;
    }
    out = *n;
    return true;
}

// Fills `l` over its defaults and stops at the first fault, so `l` can be half filled on false and
// the caller must drop it.
bool readLayer(const ContentTable& t, SynthLayer& l, std::string& problem) {
    if (t.kind() != Kind::Table) {
        problem = "a layer is not an object";
        return false;
    }
    if (t.has("wave")) {
        const std::optional<std::string> wave = t.at("wave").asText();
        if (!wave || !engine::waveNamed(*wave, l.wave)) {
            problem = "\"wave\" is none of sine, square, saw, triangle, noise";
            return false;
        }
    }
    const std::pair<const char*, float*> numbers[] = {{"start", &l.start},          {"length", &l.length},
                                                      {"every", &l.every},          {"freq", &l.frequency},
                                                      {"freqEnd", &l.frequencyEnd}, {"noteLength", &l.noteLength},
                                                      {"attack", &l.attack},        {"decay", &l.decay},
                                                      {"release", &l.release},      {"gain", &l.gain},
                                                      {"lowpass", &l.lowpass},      {"highpass", &l.highpass},
                                                      {"vibrato", &l.vibrato}};
    for (const auto& [key, field] : numbers)
        if (!number(t, key, *field, problem)) return false;
    if (t.has("notes")) {
        const ContentTable notes = t.at("notes");
        if (notes.kind() != Kind::List) {
            problem = "\"notes\" is not a list";
            return false;
        }
        for (const ContentTable& n : notes.rows()) {
            const std::optional<float> note = n.asNumber();
            if (!note) {
                problem = "a note is not a number";
                return false;
            }
            l.notes.push_back(*note);
        }
    }
    // A layer that starts again at no interval would never end.
    if (l.every < 0 || (l.every > 0 && l.every < 0.001f)) {
        // Exactly 0 passes; 0.0005 is refused, and so is a negative number.
        problem = "\"every\" is below a millisecond";
        return false;
    }
    if (l.frequency <= 0) {
        problem = "\"freq\" is not above 0";
        return false;
    }
    return true;
}

// An entry without layers is valid and leaves the recipe empty, for it may still have a "like" or
// a "file". On a fault the layers read so far stay in `r`, and read() clears them.
bool readRecipe(const ContentTable& t, SynthRecipe& r, std::string& problem) {
    if (!t.has("layers")) return true;
    if (!number(t, "peak", r.peak, problem)) return false;
    const ContentTable layers = t.at("layers");
    if (layers.kind() != Kind::List) {
        problem = "\"layers\" is not a list";
        return false;
    }
    for (const ContentTable& l : layers.rows()) {
        SynthLayer layer;
        if (!readLayer(l, layer, problem)) return false;
        r.layers.push_back(std::move(layer));
    }
    return true;
}

// The same name always gives the same noise, whatever order the table lists it in.
uint32_t seedOf(const std::string& name) {
    // The 32-bit FNV-1a hash: each byte is xored in before the multiply, and unsigned overflow
    // wraps as the hash expects. Reading the name as unsigned char keeps bytes above 127 from
    // being sign-extended.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

engine::AudioClip synthesised(const std::string& name, const SynthRecipe& recipe) {
    // The callback can run long after read() has dropped its map, so it owns a copy of the recipe;
    // copies of the callback share that one through the pointer.
    auto shared = std::make_shared<SynthRecipe>(recipe);
    const uint32_t seed = seedOf(name);
    return engine::AudioClip(name, recipe.length, engine::AudioSystem::kSampleRate,
                             [shared, seed](int rate) { return engine::synthesise(*shared, rate, seed); });
}

}  // namespace

std::vector<engine::AudioClip> read() {
    std::vector<engine::AudioClip> clips;
    const ContentTable table = ContentTable::named(kTable);
    const ContentTable sounds = table.at("sounds");
    if (sounds.kind() != Kind::Table) {
        table.report("holds no \"sounds\" table; the game stays silent");
        return clips;
    }
    // Sorted by name, so the clips come out in name order and not in the table's. The "like"
    // lookups wait until this map is full, so a sound may borrow from one listed after it.
    std::map<std::string, SynthRecipe> recipes;
    for (const std::string& name : sounds.keys()) {
        const ContentTable entry = sounds.at(name);
        const std::optional<float> length =
            entry.kind() == Kind::Table ? entry.at("length").asNumber() : std::optional<float>();
        // Even a sound with a "file" needs a length, since it is dropped here before the file is
        // looked at. A length of 0 passes.
        if (!length || *length < 0) {
            table.report("sound \"" + name + "\" has no length; it is left out");
            continue;
        }
        SynthRecipe recipe;
        recipe.length = *length;
        std::string problem;
        if (!readRecipe(entry, recipe, problem)) {
            table.report("sound \"" + name + "\": " + problem + "; it stays silent");
            // Drops the layers read before the fault, so no half-read recipe is played; the entry
            // keeps its length and goes on to the later passes.
            recipe.layers.clear();
        }
        recipes[name] = recipe;
    }
    // "like" borrows another sound's layers at this sound's own length.
    for (auto& [name, recipe] : recipes) {
        const ContentTable entry = sounds.at(name);
        if (!entry.has("like")) continue;
        const std::optional<std::string> like = entry.at("like").asText();
        auto other = like ? recipes.find(*like) : recipes.end();
        if (other == recipes.end() || other->second.layers.empty()) {
            table.report("sound \"" + name + "\" is like no sound of the table; it stays silent");
        } else {
            recipe.layers = other->second.layers;
            // The peak goes with the layers it was set for, while the length stays: a 0.5 s sound
            // like a 2 s one plays the same layers cut to its own 0.5 s.
            recipe.peak = other->second.peak;
        }
    }
    for (const auto& [name, recipe] : recipes) {
        // A sound kept as a file (the voice-over) plays the file; its layers
        // stand in when the file cannot be read.
        if (const std::optional<std::string> file = sounds.at(name).at("file").asText()) {
            std::string why;
            engine::AudioClip fromFile = engine::readWavClip(name, contentfolder::file(*file), why);
            if (fromFile) {
                clips.push_back(fromFile);
                continue;
            }
            table.report("sound \"" + name + "\": its file " + why + "; a made-up cue stands in");
        }
        clips.push_back(recipe.layers.empty() ? engine::AudioClip(name, recipe.length) : synthesised(name, recipe));
    }
    return clips;
}

void useForTheBank() {
    // A static local is initialised once, on the first call, so the loader is set a single time
    // however many callers come through here. The comma expression only gives that initialiser a
    // value to store.
    static const bool handed = (engine::SoundBank::setLoader(read), true);
    (void)handed;
}

void readIntoTheBank() {
    useForTheBank();
    engine::SoundBank::all();
}

engine::AudioClip clip(const std::string& name) {
    useForTheBank();
    return engine::SoundBank::clip(name);
}

std::vector<engine::AudioClip> numbered(const std::string& list) {
    useForTheBank();
    std::vector<engine::AudioClip> out;
    const std::vector<engine::AudioClip>& all = engine::SoundBank::all();
    // Counts from 1 and stops at a gap: with "Step 1", "Step 2" and "Step 4" in the bank, the list
    // "Step" gives two clips. Without a "Step 1" the result is empty.
    for (int i = 1;; ++i) {
        const std::string name = list + " " + std::to_string(i);
        auto it = std::find_if(all.begin(), all.end(), [&](const engine::AudioClip& c) { return c.name() == name; });
        if (it == all.end()) return out;
        out.push_back(*it);
    }
}

}  // namespace soundtable
