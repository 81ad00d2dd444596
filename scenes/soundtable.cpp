#include "scenes/soundtable.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audiosystem.h"
#include "engine/audio/soundbank.h"
#include "engine/audio/synth.h"
#include "engine/audio/wavreader.h"
#include "engine/log/log.h"
#include "scenes/contentfolder.h"

namespace soundtable {

namespace {

using engine::SynthLayer;
using engine::SynthRecipe;
using nlohmann::json;

constexpr const char* kFileName = "sounds.json";

bool number(const json& j, const char* key, float& out, std::string& problem) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number() || !std::isfinite(j[key].get<float>())) {
        problem = std::string("\"") + key + "\" is not a number";
        return false;
    }
    out = j[key].get<float>();
    return true;
}

bool readLayer(const json& j, SynthLayer& l, std::string& problem) {
    if (!j.is_object()) {
        problem = "a layer is not an object";
        return false;
    }
    if (j.contains("wave") && (!j["wave"].is_string() || !engine::waveNamed(j["wave"].get<std::string>(), l.wave))) {
        problem = "\"wave\" is none of sine, square, saw, triangle, noise";
        return false;
    }
    const std::pair<const char*, float*> numbers[] = {{"start", &l.start},          {"length", &l.length},
                                                      {"every", &l.every},          {"freq", &l.frequency},
                                                      {"freqEnd", &l.frequencyEnd}, {"noteLength", &l.noteLength},
                                                      {"attack", &l.attack},        {"decay", &l.decay},
                                                      {"release", &l.release},      {"gain", &l.gain},
                                                      {"lowpass", &l.lowpass},      {"highpass", &l.highpass},
                                                      {"vibrato", &l.vibrato}};
    for (const auto& [key, field] : numbers)
        if (!number(j, key, *field, problem)) return false;
    if (j.contains("notes")) {
        if (!j["notes"].is_array()) {
            problem = "\"notes\" is not a list";
            return false;
        }
        for (const json& n : j["notes"]) {
            if (!n.is_number()) {
                problem = "a note is not a number";
                return false;
            }
            l.notes.push_back(n.get<float>());
        }
    }
    // A layer that starts again at no interval would never end.
    if (l.every < 0 || (l.every > 0 && l.every < 0.001f)) {
        problem = "\"every\" is below a millisecond";
        return false;
    }
    if (l.frequency <= 0) {
        problem = "\"freq\" is not above 0";
        return false;
    }
    return true;
}

bool readRecipe(const json& j, SynthRecipe& r, std::string& problem) {
    if (!j.contains("layers")) return true;
    if (!number(j, "peak", r.peak, problem)) return false;
    if (!j["layers"].is_array()) {
        problem = "\"layers\" is not a list";
        return false;
    }
    for (const json& l : j["layers"]) {
        SynthLayer layer;
        if (!readLayer(l, layer, problem)) return false;
        r.layers.push_back(std::move(layer));
    }
    return true;
}

// The same name always gives the same noise, whatever order the table lists it in.
uint32_t seedOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

engine::AudioClip synthesised(const std::string& name, const SynthRecipe& recipe) {
    auto shared = std::make_shared<SynthRecipe>(recipe);
    const uint32_t seed = seedOf(name);
    return engine::AudioClip(name, recipe.length, engine::AudioSystem::kSampleRate,
                             [shared, seed](int rate) { return engine::synthesise(*shared, rate, seed); });
}

}  // namespace

std::vector<engine::AudioClip> read() {
    std::vector<engine::AudioClip> clips;
    const std::string path = contentfolder::file(kFileName);
    std::string text, unreadable;
    if (!contentfolder::readFile(path, text, unreadable)) {
        engine::Log::error(path + " " + unreadable + "; the game stays silent");
        return clips;
    }
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_object()) {
        engine::Log::error(path + " holds no \"sounds\" table; the game stays silent");
        return clips;
    }
    std::map<std::string, SynthRecipe> recipes;
    const json& sounds = doc["sounds"];
    for (const auto& [name, entry] : sounds.items()) {
        SynthRecipe recipe;
        std::string problem;
        if (!entry.is_object() || !entry.contains("length") || !entry["length"].is_number() ||
            !(entry["length"].get<float>() >= 0) || !std::isfinite(entry["length"].get<float>())) {
            engine::Log::error(path + ": sound \"" + name + "\" has no length; it is left out");
            continue;
        }
        recipe.length = entry["length"].get<float>();
        if (!readRecipe(entry, recipe, problem)) {
            engine::Log::error(path + ": sound \"" + name + "\": " + problem + "; it stays silent");
            recipe.layers.clear();
        }
        recipes[name] = recipe;
    }
    // "like" borrows another sound's layers at this sound's own length.
    for (const auto& [name, entry] : sounds.items()) {
        auto it = recipes.find(name);
        if (it == recipes.end()) continue;
        if (entry.contains("like")) {
            auto other = entry["like"].is_string() ? recipes.find(entry["like"].get<std::string>()) : recipes.end();
            if (other == recipes.end() || other->second.layers.empty())
                engine::Log::error(path + ": sound \"" + name + "\" is like no sound of the table; it stays silent");
            else {
                it->second.layers = other->second.layers;
                it->second.peak = other->second.peak;
            }
        }
    }
    for (const auto& [name, recipe] : recipes) {
        // A sound kept as a file (the voice-over) plays the file; its layers
        // stand in when the file cannot be read.
        const json& entry = sounds[name];
        if (entry.contains("file") && entry["file"].is_string()) {
            std::string why;
            engine::AudioClip fromFile =
                engine::readWavClip(name, contentfolder::file(entry["file"].get<std::string>()), why);
            if (fromFile) {
                clips.push_back(fromFile);
                continue;
            }
            engine::Log::error(path + ": sound \"" + name + "\": its file " + why + "; a made-up cue stands in");
        }
        clips.push_back(recipe.layers.empty() ? engine::AudioClip(name, recipe.length) : synthesised(name, recipe));
    }
    return clips;
}

void useForTheBank() {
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
    for (int i = 1;; ++i) {
        const std::string name = list + " " + std::to_string(i);
        auto it = std::find_if(all.begin(), all.end(), [&](const engine::AudioClip& c) { return c.name() == name; });
        if (it == all.end()) return out;
        out.push_back(*it);
    }
}

}  // namespace soundtable
