/*
 * Checks how JSON tables supply the game's numbers and texts, and what happens when they are
 * missing, damaged or of the wrong type. A table arrives as text handed over by the test, as a
 * file in the content folder, or parsed on the spot, and is then read by key with a built-in value
 * to fall back on. Some tests read tables directly and count the lines in the error log; others
 * build a whole scene and look at the components it made. Tables and folder have to be set before
 * the scene is built, because the builders take their values from them.
 */
#include "scenes/contenttable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/ui/slider.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/campaign/killeffects.h"
#include "game/campaign/wavespawner.h"
#include "game/core/gamemanager.h"
#include "game/core/prefkey.h"
#include "game/core/scenelist.h"
#include "game/weapons/projectileparticles.h"
#include "scenes/colourtext.h"
#include "scenes/contentfolder.h"
#include "scenes/scenebuilders.h"
#include "scenes/trainingground.h"
#include "support/scratchfolder.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;
namespace fs = std::filesystem;

namespace {

// GoogleTest makes a new fixture for each test, so each starts with its own game and an error
// count that the tests below take to be zero.
class ContentTableTest : public ::testing::Test {
protected:
    // The content folder is the process's: a test that points it elsewhere
    // puts it back, so the next test in the same process starts from it.
    ~ContentTableTest() override { contentfolder::set(folder_); }
    // An empty answer means the text was accepted. The assert leaves only this helper when it
    // fails, so the calling test still runs on. Texts meant to be refused go to ContentTables
    // directly instead.
    void provide(const std::string& name, const std::string& text) {
        ASSERT_EQ(ContentTables::current().provide(name, text), "");
    }
    // Call it after the tables are provided. Calling it again builds the scene anew, which is how
    // a test sees the effect of a second table.
    void loadCampaign() {
        g.loadScene(SceneList::CampaignIndex, PrefKey::GamePlaySceneName, buildCampaignScene);
        g.frame();
    }
    // The scene must hold a T, since the pointer is followed unchecked. Ask again after another
    // load instead of keeping the reference, which belongs to the scene that was searched.
    template <class T>
    T& only() {
        return *g.scene().findObjectOfType<T>();
    }
    bool exists(const std::string& name) {
        for (const auto& o : g.scene().objects())
            if (!o->isDestroyed() && o->name == name) return true;
        return false;
    }

    // Declared before the game, so the path is noted before the game is made and before a test
    // body can change it. The destructor's body runs ahead of the members' own destruction, so the
    // folder is put back while both still exist.
    const std::string folder_ = contentfolder::path();
    TestGame g;
};

}  // namespace

TEST_F(ContentTableTest, ValuesAreReadWithTheBuiltInValueInHandAndMisfitsAreReportedByWhereTheyAre) {
    // One table serves the good reads and the misfits alike: title is a fine text but no number,
    // and lives is a whole number but no flag. The value of huge is 2^64 - 1, more than a signed
    // 64-bit integer holds.
    provide("numbers", R"({ "speed": 2.5, "lives": 3, "loud": true, "title": "Range", "names": ["a", "b"],
                            "inner": { "speed": "fast" }, "rows": [ { "lives": 1.5 } ],
                            "huge": 18446744073709551615 })");
    const ContentTable t = ContentTable::named("numbers");
    ASSERT_TRUE(t.present());
    EXPECT_FLOAT_EQ(t.number("speed", 1.0f), 2.5f);
    EXPECT_FLOAT_EQ(t.number("lives", 1.0f), 3.0f);  // a whole number is a number too
    EXPECT_EQ(t.integer("lives", 0), 3);
    EXPECT_TRUE(t.flag("loud", false));
    EXPECT_EQ(t.text("title", "x"), "Range");
    EXPECT_EQ(t.texts("names", {}), (std::vector<std::string>{"a", "b"}));
    // Missing: the built-in value, without a word.
    EXPECT_FLOAT_EQ(t.number("gravity", 9.5f), 9.5f);
    EXPECT_EQ(t.text("missing", "kept"), "kept");
    EXPECT_FALSE(t.at("missing").present());
    EXPECT_FALSE(ContentTable::named("absent").present());
    EXPECT_EQ(ContentTable::named("absent").integer("lives", 7), 7);
    // Missing keys and a missing table have cost nothing so far. The misfit loop below relies on
    // this zero, as it counts up from it.
    EXPECT_EQ(g.log().errorCount(), 0);

    // A read answers whether the built-in value came back. The lambdas capture nothing, which is
    // what lets them be plain function pointers.
    struct Misfit {
        std::string where;
        bool (*read)(const ContentTable&);
    };
    const Misfit misfits[] = {
        {"numbers.json: title should be a number",
         [](const ContentTable& c) { return c.number("title", 4.0f) == 4.0f; }},
        {"numbers.json: speed should be a whole number",
         [](const ContentTable& c) { return c.integer("speed", 4) == 4; }},
        {"numbers.json: lives should be true or false", [](const ContentTable& c) { return c.flag("lives", true); }},
        {"numbers.json: loud should be a text", [](const ContentTable& c) { return c.text("loud", "q") == "q"; }},
        {"numbers.json: inner.speed should be a number",
         [](const ContentTable& c) { return c.at("inner").number("speed", 4.0f) == 4.0f; }},
        {"numbers.json: rows[0].lives should be a whole number",
         [](const ContentTable& c) { return c.list("rows").at(0).integer("lives", 4) == 4; }},
        {"numbers.json: huge should be a whole number",
         [](const ContentTable& c) { return c.integer("huge", 4) == 4; }},
        {"numbers.json: title should be a list of texts",
         [](const ContentTable& c) { return c.texts("title", {"z"}) == std::vector<std::string>{"z"}; }},
    };
    int errors = 0;
    for (const Misfit& m : misfits) {
        SCOPED_TRACE(m.where);
        EXPECT_TRUE(m.read(t));
        // The log is not cleared between misfits, so the count must climb from 1 to 8, one line
        // for each read. A silent misfit or one reported twice breaks the sequence at its own row.
        EXPECT_EQ(g.log().errorCount(), ++errors);
        EXPECT_TRUE(g.log().contains(m.where));
    }
}

// A table that is valid JSON but no object gives its built-in values, with one line.
TEST_F(ContentTableTest, ATableThatIsNoObjectIsReportedOnceAndGivesTheBuiltInValues) {
    const struct {
        const char* text;
        const char* kind;
    } cases[] = {{"5", "number"}, {"\"waves\"", "string"}, {"null", "null"}, {"[1, 2]", "array"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case replaces the table of the same name, so the log is emptied first and the count
        // of one belongs to this case alone.
        g.log().clear();
        provide("campaign", c.text);
        const ContentTable t = ContentTable::named("campaign");
        // Two reads, one at the top and one through a nested table, yet a single line is expected
        // for both.
        EXPECT_EQ(t.integer("count", 7), 7);
        EXPECT_FLOAT_EQ(t.at("skies").number("rate", 0.5f), 0.5f);
        EXPECT_EQ(g.log().errorCount(), 1);
        EXPECT_TRUE(g.log().contains(std::string("campaign.json: should be an object of values, not ") + c.kind +
                                     "; the built-in values are used"));
    }
}

TEST_F(ContentTableTest, ATextThatIsNoJsonIsRefusedAndReadsAsMissing) {
    EXPECT_NE(ContentTables::current().provide("campaign", "{ \"waves\": ").find("campaign.json is not valid JSON"),
              std::string::npos);
    EXPECT_FALSE(ContentTable::named("campaign").present());
    // Given a path, the message names that file; without one, as above, it falls back on the
    // table's name with .json added.
    EXPECT_NE(ContentTables::current().provide("campaign", "[1, ", "/x/campaign.json").find("/x/campaign.json"),
              std::string::npos);
    EXPECT_FALSE(ContentTable::named("campaign").present());
}

TEST_F(ContentTableTest, WithoutTablesTheCampaignAndTheTrainingGroundKeepTheirBuiltInNumbers) {
    // An empty folder, so that the shipped tables cannot supply the numbers and hide a changed
    // built-in value.
    const testing_support::ScratchFolder empty("fps-content-none");
    contentfolder::set(empty.path().string());
    loadCampaign();
    const WaveSpawner& spawner = only<WaveSpawner>();
    ASSERT_EQ(spawner.waves.size(), 3u);
    const struct {
        const char* name;
        int count;
        float rate;
    } waves[] = {{"Scouts", 2, 1.0f}, {"Patrol", 3, 1.0f}, {"Squad", 4, 0.5f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(spawner.waves[i].name, waves[i].name);
        EXPECT_EQ(spawner.waves[i].count, waves[i].count);
        EXPECT_FLOAT_EQ(spawner.waves[i].rate, waves[i].rate);
    }
    // Wave 2's fourth soldier stands at point 2 + 3.
    EXPECT_EQ(spawner.spawnPoints.size(), 6u);
    EXPECT_EQ(only<CampaignModeManager>().map1Sky, "day sky");
    EXPECT_EQ(only<CampaignModeManager>().map2Sky, "dusk sky");
    EXPECT_EQ(only<KillEffects>().killText.size(), 3u);
    const ProjectileParticles& launcher = only<ProjectileParticles>();
    ASSERT_EQ(launcher.bombList.size(), 2u);
    EXPECT_EQ(launcher.bombList[1].name, "Shell");
    EXPECT_FLOAT_EQ(launcher.bombList[1].min, 800.0f);
    EXPECT_FLOAT_EQ(launcher.bombList[1].max, 1200.0f);
    EXPECT_EQ(launcher.bombList[1].shotgunPellets, 6);
    EXPECT_FLOAT_EQ(only<GameManager>().cameraSensitivitySlider->minValue(), 1.0f);
    EXPECT_FLOAT_EQ(only<GameManager>().cameraSensitivitySlider->maxValue(), 10.0f);
    // A table that is not there is no problem of its own.
    EXPECT_FALSE(g.log().contains("campaign.json"));
    EXPECT_FALSE(g.log().contains("gameplay.json"));

    // The training ground comes from another builder, which has to arrive at the same slider
    // range.
    g.loadScene(SceneList::CorridorsIndex, SceneList::CorridorsSceneName, buildTrainingGround);
    EXPECT_FLOAT_EQ(only<GameManager>().cameraSensitivitySlider->maxValue(), 10.0f);
}

TEST_F(ContentTableTest, TheTablesSetTheWavesSkiesKillTextsProjectilesAndTheSliderRange) {
    // A list in a table replaces the built-in list instead of adding to it: three waves become one
    // and three kill texts become one. Single keys fall back one by one, so map1, not given here,
    // keeps its day sky.
    provide("campaign", R"({
        "waves": [ { "name": "Drill", "count": 5, "rate": 2.0 } ],
        "skies": { "map2": "night sky" },
        "killTexts": ["BOOM"] })");
    provide("gameplay", R"({ "sensitivitySlider": { "min": 2, "max": 4 },
        "projectiles": { "lifetime": 3, "kinds": [ { "name": "Rock", "min": 10, "max": 20 } ] } })");
    loadCampaign();
    const WaveSpawner& spawner = only<WaveSpawner>();
    ASSERT_EQ(spawner.waves.size(), 1u);
    EXPECT_EQ(spawner.waves[0].name, "Drill");
    EXPECT_EQ(spawner.waves[0].count, 5);
    EXPECT_FLOAT_EQ(spawner.waves[0].rate, 2.0f);
    // One wave of five at index 0 needs the points 0 to 4, so the number of points follows the
    // table.
    EXPECT_EQ(spawner.spawnPoints.size(), 5u);
    EXPECT_TRUE(exists("Map2EnemySpawn4"));
    EXPECT_FALSE(exists("Map2EnemySpawn5"));
    EXPECT_EQ(only<CampaignModeManager>().map1Sky, "day sky");
    EXPECT_EQ(only<CampaignModeManager>().map2Sky, "night sky");
    EXPECT_EQ(only<KillEffects>().killText.size(), 1u);
    EXPECT_TRUE(exists("KillText BOOM"));
    const ProjectileParticles& launcher = only<ProjectileParticles>();
    ASSERT_EQ(launcher.bombList.size(), 1u);
    EXPECT_EQ(launcher.bombList[0].name, "Rock");
    EXPECT_FALSE(launcher.bombList[0].shotgunBehavior);
    EXPECT_FLOAT_EQ(only<GameManager>().cameraSensitivitySlider->minValue(), 2.0f);
    EXPECT_FLOAT_EQ(only<GameManager>().cameraSensitivitySlider->maxValue(), 4.0f);
    EXPECT_EQ(g.log().errorCount(), 0);
}

TEST_F(ContentTableTest, BadRowsAreReportedAndLeftOutAndAListWithNoGoodRowKeepsTheBuiltInOnes) {
    // Only Drill is usable. The others lack a rate, have a rate of 0, or count below zero, and
    // each is reported under its index in the table, counted from 0.
    provide("campaign", R"({
        "waves": [ { "name": "Drill", "count": 1, "rate": 1 }, { "name": "NoRate", "count": 1 },
                   { "name": "Stalled", "count": 2, "rate": 0 }, { "name": "Negative", "count": -1, "rate": 1 } ] })");
    // Equal ends are refused as well as reversed ones: 5 to 5 leaves the slider no range, and 9 to
    // 3 runs backwards.
    provide("gameplay", R"({ "sensitivitySlider": { "min": 5, "max": 5 },
        "projectiles": { "lifetime": 0, "kinds": [ { "name": "Backwards", "min": 9, "max": 3 } ] } })");
    loadCampaign();
    ASSERT_EQ(only<WaveSpawner>().waves.size(), 1u);
    EXPECT_EQ(only<WaveSpawner>().waves[0].name, "Drill");
    for (const char* where : {"campaign.json: waves[1]", "campaign.json: waves[2]", "campaign.json: waves[3]",
                              "gameplay.json: projectiles: lifetime", "gameplay.json: projectiles.kinds[0]",
                              "gameplay.json: sensitivitySlider: min should be below max"})
        EXPECT_TRUE(g.log().contains(where)) << where;
    // The only kind was bad, so both built-in ones stay, whereas one good wave was enough to
    // replace all three.
    EXPECT_EQ(only<ProjectileParticles>().bombList.size(), 2u);
    EXPECT_FLOAT_EQ(only<GameManager>().cameraSensitivitySlider->maxValue(), 10.0f);

    provide("campaign", R"({ "waves": [ { "name": "Stalled", "count": 2, "rate": -1 } ] })");
    loadCampaign();
    EXPECT_EQ(only<WaveSpawner>().waves.size(), 3u);
    EXPECT_TRUE(g.log().contains("campaign.json: waves holds no usable wave"));
}

TEST_F(ContentTableTest, ATableIsReadFromTheContentFolderOnceAndADamagedOneIsReportedOnce) {
    const testing_support::ScratchFolder scratch("fps-content-tables");
    const fs::path dir = scratch.path();
    // The stream is a temporary, closed at the end of its statement, so the text is on disk before
    // the table is first read.
    std::ofstream(dir / "campaign.json") << R"({ "skies": { "map1": "storm" } })";
    std::ofstream(dir / "gameplay.json") << "{ \"sensitivitySlider\": ";
    std::ofstream(dir / "flags.json") << R"(["red", "blue"])";
    contentfolder::set(dir.string());

    EXPECT_EQ(ContentTable::named("campaign").at("skies").text("map1", ""), "storm");
    // The file changes after its first read, but the old value must still come back: the table is
    // kept, not read again.
    std::ofstream(dir / "campaign.json") << R"({ "skies": { "map1": "changed" } })";
    EXPECT_EQ(ContentTable::named("campaign").at("skies").text("map1", ""), "storm");
    // A list at the top level is fine for a reader that asks for one; it is a problem only where
    // an object is expected.
    EXPECT_EQ(ContentTable::named("flags").texts({}), (std::vector<std::string>{"red", "blue"}));
    EXPECT_FALSE(ContentTable::named("shop").present());
    EXPECT_EQ(g.log().errorCount(), 0);

    EXPECT_FALSE(ContentTable::named("gameplay").present());
    // The failure is remembered too, so asking again adds no second line.
    EXPECT_FALSE(ContentTable::named("gameplay").present());
    EXPECT_EQ(g.log().errorCount(), 1);
    EXPECT_TRUE(g.log().contains((dir / "gameplay.json").string() + " is not valid JSON"));
}

TEST_F(ContentTableTest, TheShippedTablesReadWithoutAProblem) {
    const fs::path dir = fs::path(FPS_SOURCE_DIR) / "content";
    contentfolder::set(dir.string());
    int tables = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".json") continue;
        EXPECT_TRUE(ContentTable::named(e.path().stem().string()).present()) << e.path();
        ++tables;
    }
    // Guards against a loop that found no tables and so checked nothing.
    EXPECT_GE(tables, 3);
    EXPECT_EQ(g.log().errorCount(), 0);
}

// The reads a reader of rows uses: what an entry holds and its value, quiet, and the keys,
// lists, numbers and points of a table, a misfit of each reported with the built-in kept.
TEST_F(ContentTableTest, RowsKeysListsAndPointsAreReadAndAQuietReadSaysNothing) {
    provide("parts", R"({ "at": [1, 2.5, -3], "flat": [1, 2], "notes": [440, 660], "word": "box", "none": null,
                          "yes": false, "whole": 7, "half": 0.5, "huge": 18446744073709551615, "far": 1e300,
                          "clips": { "reload": 1.5, "fire": 0.25 }, "rows": [ [0], "x" ] })");
    const ContentTable t = ContentTable::named("parts");
    using Kind = ContentTable::Kind;
    // The kind follows how the value is written, not whether it fits: huge is Whole and keeps all
    // its digits as text, though asInteger below gives nothing for it. Lists, tables, null and
    // missing entries have no field text.
    const struct {
        const char* key;
        Kind kind;
        std::optional<std::string> fieldText;
    } entries[] = {
        {"at", Kind::List, std::nullopt},
        {"word", Kind::Text, "box"},
        {"none", Kind::Null, std::nullopt},
        {"yes", Kind::Flag, "false"},
        {"whole", Kind::Whole, "7"},
        {"half", Kind::Number, "0.5"},
        {"huge", Kind::Whole, "18446744073709551615"},
        {"clips", Kind::Table, std::nullopt},
        {"missing", Kind::Missing, std::nullopt},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(t.at(e.key).kind(), e.kind);
        EXPECT_EQ(t.at(e.key).asFieldText(), e.fieldText);
    }
    EXPECT_EQ(t.at("whole").asInteger(), 7);
    EXPECT_FLOAT_EQ(t.at("whole").asNumber().value_or(0.0f), 7.0f);
    EXPECT_EQ(t.at("half").asInteger(), std::nullopt);
    EXPECT_EQ(t.at("huge").asInteger(), std::nullopt);
    EXPECT_EQ(t.at("far").asNumber(), std::nullopt);  // past what a float holds
    EXPECT_EQ(t.at("word").asNumber(), std::nullopt);
    EXPECT_EQ(t.at("whole").asText(), std::nullopt);
    ASSERT_TRUE(t.at("at").asVec3().has_value());
    const Vec3 at = t.at("at").asVec3().value_or(Vec3{});
    EXPECT_FLOAT_EQ(at.y, 2.5f);
    EXPECT_FLOAT_EQ(at.z, -3.0f);
    EXPECT_EQ(t.at("flat").asVec3(), std::nullopt);
    EXPECT_EQ(t.at("notes").asNumbers(), (std::vector<float>{440, 660}));
    // Keys come back in alphabetical order, not in the order written, which was reload first.
    EXPECT_EQ(t.at("clips").keys(), (std::vector<std::string>{"fire", "reload"}));
    EXPECT_TRUE(t.at("word").keys().empty());
    const ContentTable rows = t.at("rows");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.row(0).size(), 1u);
    EXPECT_EQ(rows.row(1).asText(), "x");
    EXPECT_FALSE(rows.row(2).present());
    // An entry that is not there is named where it would be, for the reader's own message.
    EXPECT_EQ(rows.row(0).where(), "parts.json: rows[0]");
    EXPECT_EQ(rows.row(2).where(), "parts.json: rows[2]");
    EXPECT_EQ(t.at("clips").at("hide").where(), "parts.json: clips.hide");
    // Many of the reads above did not fit, yet none wrote a line: the as... reads answer with an
    // empty optional and leave any message to the caller. The reads below take a built-in value
    // and do report.
    EXPECT_EQ(g.log().errorCount(), 0);

    EXPECT_EQ(t.numbers("notes", {}), (std::vector<float>{440, 660}));
    EXPECT_FLOAT_EQ(t.vec3("at", {}).x, 1.0f);
    EXPECT_FLOAT_EQ(t.vec3("missing", {0, 4, 0}).y, 4.0f);
    EXPECT_EQ(g.log().errorCount(), 0);
    const struct {
        const char* said;
        bool (*read)(const ContentTable&);
    } misfits[] = {
        {"parts.json: flat should be three numbers; the built-in [0,1,0] is used",
         [](const ContentTable& c) {
             // Checking y is enough to tell the two apart: the built-in has 1 there, while the
             // entry [1, 2] has 2.
             return c.vec3("flat", {0, 1, 0}).y == 1.0f;
         }},
        {"parts.json: word should be a list of numbers; the built-in [2,3] is used",
         [](const ContentTable& c) {
             return c.numbers("word", {2, 3}) == std::vector<float>{2, 3};
         }},
    };
    int errors = 0;
    for (const auto& m : misfits) {
        SCOPED_TRACE(m.said);
        EXPECT_TRUE(m.read(t));
        EXPECT_EQ(g.log().errorCount(), ++errors);
        EXPECT_TRUE(g.log().contains(m.said));
    }
}

// A table its reader read itself: kept by nobody, named by the file it gave.
TEST_F(ContentTableTest, AParsedTableIsNamedByItsFileAndNoJsonIsNotPresent) {
    const ContentTable t = ContentTable::parse(R"({ "weapons": [ { "name": "Rifle" } ] })", "/x/shop.json");
    EXPECT_EQ(t.list("weapons").at(0).text("name", ""), "Rifle");
    EXPECT_EQ(t.at("weapons").row(0).where(), "/x/shop.json: weapons[0]");
    // Even a text that could not be parsed keeps its file name, so the caller can still say which
    // file was bad.
    const ContentTable broken = ContentTable::parse("{ \"weapons\": ", "/x/shop.json");
    EXPECT_FALSE(broken.present());
    EXPECT_EQ(broken.where(), "/x/shop.json");
}

// A colour entry that is no colour, a text or not, costs one line and keeps the colour.
TEST_F(ContentTableTest, AColourThatIsNoColourIsOneLineAndKeepsTheColour) {
    provide("figures", R"({ "coat": 5, "boots": "#12", "skin": "#ff8000" })");
    const ContentTable t = ContentTable::named("figures");
    for (const char* key : {"coat", "boots"}) {
        SCOPED_TRACE(key);
        g.log().clear();
        // A mid grey, so a colour overwritten with black or white would show. The read changes its
        // argument only when the entry is a colour.
        Colour c{0.5f, 0.5f, 0.5f, 1};
        colourtext::read(t, key, c);
        EXPECT_FLOAT_EQ(c.r, 0.5f);
        EXPECT_EQ(g.log().errorCount(), 1);
        EXPECT_TRUE(g.log().contains(std::string("figures.json: \"") + key + "\" is not a colour"));
    }
    Colour skin;
    colourtext::read(t, "skin", skin);
    // In #ff8000 red is ff, 255 of 255 and so 1, and blue is 00.
    EXPECT_FLOAT_EQ(skin.r, 1.0f);
    EXPECT_FLOAT_EQ(skin.b, 0.0f);
}
