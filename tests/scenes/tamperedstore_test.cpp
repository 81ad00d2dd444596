// A store edited by hand, or left by an older or damaged game: every saved key
// holding a value out of its range, below zero, at the int limits, of the
// wrong kind or a text. Each scene starts on it and plays a few seconds; the
// only new error lines are the ones that report a tampered key (by its name,
// or by the number it holds).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/store/keyvaluestore.h"
#include "scenes/buildlist.h"
#include "support/testgame.h"

using testing_support::TestGame;

namespace {

enum class Kind { Int, Float, Text };

struct Key {
    const char* text;
    Kind kind;
};

// Every key of saved progress, by its published name (the touch layout's, the shop's and the
// rewarded offers' keys for one control, one gun and two offers).
const Key kKeys[] = {
    {"TOTAL_COINS", Kind::Int},
    {"TOTAL_DIAMONDS", Kind::Int},
    {"NumberOfCoins", Kind::Int},
    {"NumberOfDaimonds", Kind::Int},
    {"SelectedCar", Kind::Int},
    {"CurrentLevel", Kind::Int},
    {"LevelUnlock", Kind::Int},
    {"watchedads", Kind::Int},
    {"TOTAL_GRENADE_COUNT", Kind::Int},
    {"TOTAL_ADERNALINE_COUNT", Kind::Int},
    {"PLAYER_NAME", Kind::Text},
    {"PLAYER_FLAG", Kind::Int},
    {"SelectedLanguage_Cus", Kind::Int},
    {"SOUND_MUTE", Kind::Int},
    {"MUSIC_MUTE", Kind::Int},
    {"Sound", Kind::Int},
    {"Music", Kind::Int},
    {"Vibration", Kind::Int},
    {"AutoFire", Kind::Int},
    {"CameraSensitivityY", Kind::Float},
    {"CameraSensitivityX", Kind::Float},
    {"FrameRateCap", Kind::Int},
    {"RenderScale", Kind::Int},
    {"LeftHanded", Kind::Int},
    {"TouchLayout.FireButton.x", Kind::Float},
    {"TouchLayout.FireButton.y", Kind::Float},
    {"TouchLayout.FireButton.size", Kind::Float},
    {"TouchLayout.FireButton.opacity", Kind::Float},
    {"TotalKills", Kind::Int},
    {"TotalMatch", Kind::Int},
    {"WiningPercentage", Kind::Int},
    {"PlayerWinMatches", Kind::Int},
    {"PlayerLossMatches", Kind::Int},
    {"TDMWinCound", Kind::Int},
    {"TeamsArrangement", Kind::Int},
    {"LevelsCompleted", Kind::Int},
    {"three", Kind::Int},
    {"seven", Kind::Int},
    {"LastReward", Kind::Int},
    {"LastRewardTime", Kind::Text},
    {"Day", Kind::Int},
    {"LEVELS_COMPLETED0", Kind::Int},
    {"LEVELS_COMPLETED1", Kind::Int},
    {"LEVELS_COMPLETED2", Kind::Int},
    {"ModeUnlocked3", Kind::Int},
    {"Dual Pistols", Kind::Int},
    {"Offer.FreeCash.last", Kind::Text},
    {"Offer.FreeCash.count", Kind::Int},
    {"Offer.FreeGems.last", Kind::Text},
    {"Offer.FreeGems.count", Kind::Int},
};

enum class Tamper { OutOfRange, Negative, Huge, WrongType, Text };

// The number a line may show for a tampered whole-number key instead of its name.
std::string shownNumber(Tamper t) {
    switch (t) {
        case Tamper::OutOfRange: return "1000001";
        case Tamper::Negative: return "-1";
        case Tamper::Huge: return "2147483647";
        default: return "";
    }
}

const char* tamperName(Tamper t) {
    switch (t) {
        case Tamper::OutOfRange: return "out of range";
        case Tamper::Negative: return "negative";
        case Tamper::Huge: return "huge";
        case Tamper::WrongType: return "of the wrong type";
        case Tamper::Text: return "text";
    }
    return "?";
}

const std::string kHostileText = std::string("\x1b[2J\x01\x7f\xff\xfe name \xe2\x80\xae") + std::string(10000, 'W');

void tamper(engine::KeyValueStore& store, const Key& key, Tamper t) {
    const float inf = std::numeric_limits<float>::infinity();
    switch (t) {
        case Tamper::OutOfRange:
            if (key.kind == Kind::Int) store.setInt(key.text, 1000001);
            else if (key.kind == Kind::Float) store.setFloat(key.text, std::nanf(""));
            else store.setString(key.text, "9999-99-99T99:99:99");
            break;
        case Tamper::Negative:
            if (key.kind == Kind::Int) store.setInt(key.text, -1);
            else if (key.kind == Kind::Float) store.setFloat(key.text, -inf);
            else store.setString(key.text, "-1");
            break;
        case Tamper::Huge:
            if (key.kind == Kind::Int) store.setInt(key.text, std::numeric_limits<int>::max());
            else if (key.kind == Kind::Float) store.setFloat(key.text, std::numeric_limits<float>::max());
            else store.setString(key.text, std::string(100000, '9'));
            break;
        case Tamper::WrongType:
            if (key.kind == Kind::Int) store.setFloat(key.text, 2.5f);
            else store.setInt(key.text, std::numeric_limits<int>::min());
            break;
        case Tamper::Text: store.setString(key.text, kHostileText); break;
    }
}

struct SceneCase {
    const char* scene;
};

std::vector<std::string> errorsOf(TestGame& g) {
    std::vector<std::string> out;
    for (const auto& line : g.log().lines())
        if (line.error) out.push_back(line.text);
    return out;
}

// The error lines of `scene` played for a few seconds on a store that `prepare` fills.
template <class Prepare>
std::vector<std::string> play(const std::string& scene, Prepare prepare) {
    TestGame g{7, 30.0};
    registerScenes(g.engine().director());
    prepare(g.engine().store());
    g.engine().loadSceneNow(scene);
    g.runFor(4.0);
    return errorsOf(g);
}

class TamperedStore : public ::testing::TestWithParam<SceneCase> {};

}  // namespace

TEST_P(TamperedStore, EverySceneStartsAndPlaysWithOnlyTheLinesThatNameATamperedKey) {
    const std::string scene = GetParam().scene;
    const std::vector<std::string> clean = play(scene, [](engine::KeyValueStore&) {});
    const std::set<std::string> ordinary(clean.begin(), clean.end());
    for (const Tamper t : {Tamper::OutOfRange, Tamper::Negative, Tamper::Huge, Tamper::WrongType, Tamper::Text}) {
        SCOPED_TRACE(tamperName(t));
        const std::vector<std::string> errors = play(scene, [t](engine::KeyValueStore& store) {
            for (const Key& key : kKeys) tamper(store, key, t);
        });
        for (const std::string& line : errors) {
            if (ordinary.count(line)) continue;
            const std::string number = shownNumber(t);
            bool namesAKey = !number.empty() && line.find(number) != std::string::npos;
            for (const Key& key : kKeys) namesAKey = namesAKey || line.find(key.text) != std::string::npos;
            EXPECT_TRUE(namesAKey) << line.substr(0, 300);
            // Control characters of a stored text never reach the log raw.
            EXPECT_EQ(line.find('\x1b'), std::string::npos);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, TamperedStore,
                         ::testing::Values(SceneCase{"Splash"}, SceneCase{"MainMenu"}, SceneCase{"FpsGamePlay"},
                                           SceneCase{"Gameplay 1"}, SceneCase{"GrenadeMatch"}, SceneCase{"corridors"}),
                         [](const ::testing::TestParamInfo<SceneCase>& p) {
                             std::string n = p.param.scene;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });
