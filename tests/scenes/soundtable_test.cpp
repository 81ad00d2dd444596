/*
 * Tests the sound table from its JSON entries to the clips the game asks for by name.
 * soundtable::read turns the entries into clips and reports trouble in the game's log, so the
 * tests judge it by both the clips and the log lines. SoundBank then hands out clips by name and
 * logs a name it lacks. The content folder is shared by the whole process, so a test that
 * redirects it has to put it back.
 */
#include "scenes/soundtable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/soundbank.h"
#include "engine/objects/template.h"
#include "packages/enemyai/enemytemplates.h"
#include "scenes/buildlist.h"
#include "scenes/contentfolder.h"
#include "support/scratchfolder.h"
#include "support/testgame.h"

using engine::AudioClip;
using testing_support::TestGame;

namespace {

// The pointer leads into the caller's vector and holds only while that vector lives unchanged;
// null means no clip has the name.
const AudioClip* named(const std::vector<AudioClip>& clips, const std::string& name) {
    auto it = std::find_if(clips.begin(), clips.end(), [&](const AudioClip& c) { return c.name() == name; });
    return it == clips.end() ? nullptr : &*it;
}

}  // namespace

// Each scene, built and played for a while (bots spawn, guns are drawn), finds
// every sound it asks for in the shipped table.
TEST(SoundTable, EverySceneFindsEachSoundItPlays) {
    for (int scene : {0, 1, 3, 4, 5, 6}) {
        SCOPED_TRACE(scene);
        // A new game for each scene, so a missing sound is reported under the scene that asked for
        // it.
        TestGame g;
        registerScenes(g.engine().director());
        g.engine().loadSceneNow(scene);
        g.runFor(1.0);
        // A check for an absent message proves something only while the wording matches what the
        // bank logs; the last test of the file asserts that same wording.
        EXPECT_FALSE(g.log().contains("the sound table has no sound")) << g.scene().name();
    }
    // The characters the spawners bring in later.
    TestGame g;
    registerScenes(g.engine().director());
    // Instantiating each template directly makes the character ask for its sounds without waiting
    // for a spawner to bring it in.
    for (const engine::Template& t : {enemyai::EnemyTemplates::soldier(), enemyai::EnemyTemplates::enemyBot(),
                                      enemyai::EnemyTemplates::friendlyBot(), enemyai::EnemyTemplates::boss(0)})
        engine::instantiate(t);
    EXPECT_FALSE(g.log().contains("the sound table has no sound"));
}

// The names the scene builders give the sounds, each with the length the
// game's timing was tuned to.
TEST(SoundTable, TheShippedSoundsHaveTheirLengthsAndAreHeard) {
    TestGame g;
    const std::vector<AudioClip> clips = soundtable::read();
    // The reader's complaints about a file name it, so no mention of .json means the table was
    // read without one.
    EXPECT_FALSE(g.log().contains(".json")) << "the table reports a problem";
    const std::pair<const char*, float> lengths[] = {{"Pistol fireSound", 0.4f},   {"Pistol emptySound", 0.2f},
                                                     {"Pistol reloadSound", 1.0f}, {"Sniper readySound", 0.5f},
                                                     {"walkloop", 0.8f},           {"runloop", 0.6f},
                                                     {"crouchloop", 1.0f},         {"jumpclip", 0.3f},
                                                     {"landclip", 0.3f},           {"hurtsounds 3", 0.6f},
                                                     {"explodeSounds 3", 2.0f},    {"die", 1.2f},
                                                     {"BtnClickAudio", 0.1f}};
    for (const auto& [name, length] : lengths) {
        SCOPED_TRACE(name);
        const AudioClip* c = named(clips, name);
        ASSERT_NE(c, nullptr);
        EXPECT_FLOAT_EQ(c->length(), length);
    }
    // The voice-over is spoken, kept as files of 22050 Hz.
    for (int i = 1; i <= 4; ++i) {
        const AudioClip* voice = named(clips, "SoundManager clips " + std::to_string(i));
        ASSERT_NE(voice, nullptr) << i;
        EXPECT_EQ(voice->sampleRate(), 22050) << i;
        EXPECT_GT(voice->length(), 0.5f) << i;
    }
    for (const AudioClip& c : clips) {
        SCOPED_TRACE(c.name());
        ASSERT_TRUE(c.hasSamples());
        const std::vector<float>& s = c.samples();
        // Samples must fill the stated length exactly: half a second at 22050 Hz is 11025 of them.
        EXPECT_EQ(s.size(), static_cast<size_t>(std::lround(c.length() * c.sampleRate())));
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        // Looks for a peak loud enough to hear, yet within full scale, beyond which playback would
        // clip.
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
    }
}

// A damaged entry costs that sound alone, said in one line; a length it still
// has is kept, so the game's timing does not change with it.
TEST(SoundTable, ADamagedEntryStaysSilentAndSaysWhy) {
    testing_support::ScratchFolder dir("sounds");
    // Remembered before the folder is redirected, so it can be restored below.
    const std::string shipped = contentfolder::path();
    // Each entry is a case of its own: sound layers, a copy of another sound, an unknown wave, too
    // short a repeat, a copy of a sound that does not exist, no length, and a missing file with
    // layers to fall back on.
    std::ofstream(dir.file("sounds.json")) << R"({"sounds": {
        "good": {"length": 0.5, "layers": [{"wave": "noise", "decay": 0.1}]},
        "alike": {"length": 0.25, "like": "good"},
        "badwave": {"length": 0.3, "layers": [{"wave": "buzz"}]},
        "tight": {"length": 0.3, "layers": [{"every": 0.0000001}]},
        "stranger": {"length": 0.2, "like": "nobody"},
        "nolength": {"layers": []},
        "spoken": {"length": 0.4, "file": "gone.wav", "layers": [{"wave": "saw"}]}
    }})";
    contentfolder::set(dir.path().string());
    TestGame g;
    const std::vector<AudioClip> clips = soundtable::read();
    // Restored straight after the read and before any ASSERT, so a failing check cannot leave
    // later tests on the scratch folder.
    contentfolder::set(shipped);
    // Here heard tells whether the clip has samples, and a null said means no message is checked.
    // The silent entries still keep their lengths, while "spoken" is both heard and reported,
    // because its layers replace the lost file.
    const struct {
        const char* name;
        float length;
        bool heard;
        const char* said;
    } cases[] = {{"good", 0.5f, true, nullptr},
                 {"alike", 0.25f, true, nullptr},
                 {"badwave", 0.3f, false, "sound \"badwave\": \"wave\" is none of"},
                 {"tight", 0.3f, false, "sound \"tight\": \"every\" is below a millisecond"},
                 {"stranger", 0.2f, false, "sound \"stranger\" is like no sound of the table"},
                 {"spoken", 0.4f, true, "sound \"spoken\": its file cannot be read; a made-up cue stands in"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip* clip = named(clips, c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        EXPECT_EQ(clip->hasSamples(), c.heard);
        if (c.said) {
            // Exactly one line for each fault; a repeat would fail as well as a missing one.
            EXPECT_EQ(g.log().count(c.said), 1);
        }
    }
    // Without a length there is nothing to keep, so this entry gives no clip at all, not a silent
    // one.
    EXPECT_EQ(named(clips, "nolength"), nullptr);
    EXPECT_EQ(g.log().count("sound \"nolength\" has no length"), 1);
    // The copy takes the sound of "good" but its own length: 0.25 s at 48000 samples a second is
    // 12000, half of what the 0.5 s original would have.
    EXPECT_EQ(named(clips, "alike")->samples().size(), 12000u);
}

TEST(SoundTable, AskingForASoundTheTableLacksIsSaidOnce) {
    TestGame g;
    // Replaces the shipped table with a single clip, so any other name is sure to be missing.
    engine::SoundBank::install({AudioClip("present", 0.5f)});
    EXPECT_FLOAT_EQ(engine::SoundBank::clip("present").length(), 0.5f);
    // A missing sound still yields a clip, of length 0, so callers need no special case. Three
    // requests must leave just one line in the log, or a sound asked for every frame would flood
    // it.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(engine::SoundBank::clip("absent").length(), 0.0f);
    EXPECT_EQ(g.log().count("the sound table has no sound \"absent\"; it stays silent"), 1);
}
