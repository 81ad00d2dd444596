/*
 * A wave spawner runs in a simulated game with waves, points and a banner set before its first
 * frame. Its state goes round from COUNTING through SPAWNING to WAITING: a pause, enemies at the
 * wave's rate, then a search for living ones. When none is left the wave is complete, the banner
 * shows and counting begins again. The tests follow this by state, log lines and the objects in
 * the scene, and most end a wave by destroying its enemies with killAll().
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/time/time.h"
#include "game/campaign/wavespawner.h"
#include "game/core/savedkeys.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/enemynames.h"
#include "packages/enemyai/enemytemplates.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;
using State = WaveSpawner::SpawnState;

namespace {

constexpr int kPoints = 6;

// A minimal enemy: what the spawner sees of a soldier is a "Flesh" body part.
Template grunt() {
    return Template("Grunt", [](SceneObject& root) {
        createObject("Body", &root.transform())->tag = enemyai::EnemyNames::kFleshTag;
    });
}

// rate is in enemies per second: 2 leaves half a second between them, 0.5 two seconds.
wave makeWave(const std::string& name, int count, float rate, Template enemy = grunt()) {
    return wave{name, std::move(enemy), count, rate};
}

// Spawn point i of the even-level list stands at x = i and faces 10 * i
// degrees; those of the odd-level list stand at z = 100 + i.
Vec3 evenPoint(int i) { return {static_cast<float>(i), 0, 0}; }
Vec3 oddPoint(int i) { return {0, 0, 100.0f + static_cast<float>(i)}; }

// at is a plain function, so either placement rule can be passed. The turn of 10 * i degrees lets
// a test tell that an enemy took its point's rotation as well as its position.
std::vector<Ref<Transform>> pointList(const std::string& prefix, Vec3 (*at)(int), int n) {
    std::vector<Ref<Transform>> points;
    for (int i = 0; i < n; ++i) {
        SceneObject* p = createObject(prefix + std::to_string(i));
        p->transform().setPosition(at(i));
        p->transform().setRotation(Quat::euler(0, 10.0f * i, 0));
        points.emplace_back(&p->transform());
    }
    return points;
}

class WaveSpawnerTest : public ::testing::Test {
protected:
    // The spawner starts in the next frame; every test sets its waves first.
    WaveSpawner& make(std::vector<wave> waves, float pause = 5.0f, int evenPoints = kPoints) {
        spawner = createObject("WaveSpawner")->addComponent<WaveSpawner>();
        spawner->waves = std::move(waves);
        spawner->timeBetweenWaves = pause;
        spawner->spawnPoints = pointList("Even", evenPoint, evenPoints);
        spawner->spawnPointsFor2ndMode = pointList("Odd", oddPoint, kPoints);
        banner = createObject("WaveCompleteInfo");
        // Hidden at first, so a banner that is up later was put up by the spawner.
        banner->setActive(false);
        spawner->waveCompleteInfo = banner;
        return *spawner;
    }

    std::vector<SceneObject*> enemies(const std::string& name = "Grunt") {
        std::vector<SceneObject*> out;
        for (const auto& o : g.scene().objects())
            if (!o->isDestroyed() && o->name == name) out.push_back(o.get());
        return out;
    }
    void killAll() {
        // enemies() returns its own list, so destroying objects does not disturb the loop.
        for (SceneObject* e : enemies()) destroy(e);
    }
    bool runUntilState(State s, double maxSeconds = 20) {
        return g.runUntil([&] { return spawner->state == s; }, maxSeconds);
    }
    std::vector<std::string> linesStartingWith(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& l : g.log().lines())
            if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
        return out;
    }

    TestGame g;
    WaveSpawner* spawner = nullptr;
    SceneObject* banner = nullptr;
};

}  // namespace

TEST_F(WaveSpawnerTest, AfterAFullPauseAWaveComesAtItsRateThenWaits) {
    make({makeWave("First", 3, 2.0f)});
    g.frame();  // start
    EXPECT_EQ(spawner->state, State::COUNTING);
    // The starting frame already takes its own length off the countdown.
    EXPECT_FLOAT_EQ(spawner->waveCountdown, 5.0f - static_cast<float>(g.frameTime()));

    const double startedAt = Time::time();
    ASSERT_TRUE(g.runUntil([&] { return !enemies().empty(); }, 6));
    EXPECT_NEAR(Time::time() - startedAt, 5.0, 2.5 * g.frameTime());
    EXPECT_TRUE(g.log().contains("Spawn Wave: First"));
    EXPECT_TRUE(g.log().contains("Spawn EnemyGrunt"));
    EXPECT_EQ(spawner->state, State::SPAWNING);

    // At rate 2 enemies come at 0, 0.5 and 1.0 s; the looks are at 0.45, 0.55 and 1.05 s. The
    // third is followed by its own half second, so waiting begins at 1.5 s and is seen at 1.55 s.
    g.runFor(0.45);
    EXPECT_EQ(enemies().size(), 1u);
    g.runFor(0.1);
    EXPECT_EQ(enemies().size(), 2u);
    g.runFor(0.5);
    EXPECT_EQ(enemies().size(), 3u);
    EXPECT_EQ(spawner->state, State::SPAWNING);  // the pause after the last one
    g.runFor(0.5);
    EXPECT_EQ(spawner->state, State::WAITING);

    // Living enemies hold the wave however long they live.
    g.runFor(4.0);
    EXPECT_EQ(spawner->state, State::WAITING);
    EXPECT_FALSE(g.log().contains("Wave Completed!"));
}

TEST_F(WaveSpawnerTest, TwoWavesPlayInTurnAndEachEndOfTheListSaysItLoops) {
    make({makeWave("A", 1, 10.0f), makeWave("B", 2, 10.0f)}, 1.0f);
    const std::vector<std::string> expected = {"A", "B", "A", "B", "A"};
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(runUntilState(State::WAITING));
        EXPECT_EQ(linesStartingWith("Spawn Wave: ").back(), "Spawn Wave: " + expected[k]);
        EXPECT_EQ(enemies().size(), expected[k] == "A" ? 1u : 2u);
        killAll();
        ASSERT_TRUE(runUntilState(State::COUNTING));
        EXPECT_EQ(spawner->nextWave, expected[k] == "A" ? 1 : 0);
        // The list ends after each B, at k = 1 and k = 3: (k + 1) / 2 gives 0, 1, 1, 2, 2.
        EXPECT_EQ(g.log().count("All Waves completed! Looping..."), static_cast<int>((k + 1) / 2));
    }
    EXPECT_EQ(g.log().count("Wave Completed!"), 5);
}

TEST(WaveSpawnerPlacement, EnemiesStandAtTheWavesOwnRunOfTheLevelsSpawnPoints) {
    struct Case {
        const char* what;
        std::optional<int> level;
        int waveIndex;
        int evenPoints;
        std::vector<int> points;  // spawn point of each enemy, -1 for none
        bool odd;
    };
    // Enemy i of wave w stands at point w + i, so wave 1 uses 1, 2 and 3, and with three points
    // the last of these is past the end. Without a saved level the even list is used.
    const Case cases[] = {
        {"nothing saved, wave 2", std::nullopt, 2, kPoints, {2, 3, 4}, false},
        {"level 3", 3, 0, kPoints, {0, 1, 2}, true},
        {"level 4", 4, 1, kPoints, {1, 2, 3}, false},
        // A list too short for the wave loses the enemies past its end.
        {"short list", 0, 1, 3, {1, 2, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        if (c.level) SavedKeys::CurrentLevel.write(*c.level);
        auto* s = createObject("WaveSpawner")->addComponent<WaveSpawner>();
        s->waves = {makeWave("W0", 3, 10.0f), makeWave("W1", 3, 10.0f), makeWave("W2", 3, 10.0f)};
        // Setting nextWave before the start makes the case's wave the first to come.
        s->nextWave = c.waveIndex;
        s->timeBetweenWaves = 0.1f;
        s->spawnPoints = pointList("Even", evenPoint, c.evenPoints);
        s->spawnPointsFor2ndMode = pointList("Odd", oddPoint, kPoints);
        ASSERT_TRUE(game.runUntil([&] { return s->state == State::WAITING; }, 5));

        std::vector<SceneObject*> made;
        for (const auto& o : game.scene().objects())
            if (o->name == "Grunt") made.push_back(o.get());
        std::vector<int> placed;
        for (int p : c.points)
            if (p >= 0) placed.push_back(p);
        ASSERT_EQ(made.size(), placed.size());
        for (size_t i = 0; i < made.size(); ++i) {
            const Vec3 at = c.odd ? oddPoint(placed[i]) : evenPoint(placed[i]);
            EXPECT_NEAR(made[i]->transform().position().x, at.x, 1e-4) << i;
            EXPECT_NEAR(made[i]->transform().position().z, at.z, 1e-4) << i;
            EXPECT_NEAR(made[i]->transform().eulerAngles().y, 10.0f * placed[i], 1e-3) << i;
        }
        // The spawn line is written for a lost enemy too; the loss itself adds one error.
        EXPECT_EQ(game.log().count("Spawn EnemyGrunt"), 3);
        EXPECT_EQ(game.log().errorCount(), static_cast<int>(c.points.size() - placed.size()));
    }
}

TEST_F(WaveSpawnerTest, TheLevelIsReadAgainForEveryEnemy) {
    SavedKeys::CurrentLevel.write(4);
    make({makeWave("W", 3, 2.0f)}, 0.1f);
    ASSERT_TRUE(g.runUntil([&] { return !enemies().empty(); }, 1));
    // One enemy is out at this point, as the second follows half a second later. From here on
    // level 3 selects the odd list, while the point index goes on from 1.
    SavedKeys::CurrentLevel.write(3);
    ASSERT_TRUE(runUntilState(State::WAITING));
    const auto made = enemies();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NEAR(made[0]->transform().position().x, evenPoint(0).x, 1e-4);
    EXPECT_NEAR(made[1]->transform().position().z, oddPoint(1).z, 1e-4);
    EXPECT_NEAR(made[2]->transform().position().z, oddPoint(2).z, 1e-4);
}

TEST_F(WaveSpawnerTest, EnemiesThatDieWhileTheWaveIsStillComingDoNotEndIt) {
    make({makeWave("W", 3, 0.5f)}, 0.1f);
    // Each enemy goes in the frame it appears, so the scene holds none for
    // most of the two seconds between creations.
    ASSERT_TRUE(g.runUntil(
        [&] {
            killAll();
            return g.log().contains("Wave Completed!");
        },
        10));
    EXPECT_EQ(g.log().count("Spawn EnemyGrunt"), 3);
    // Three enemies at 0.5 a second take three pauses of 2 s. Ending sooner would mean that an
    // empty scene was taken for a beaten wave.
    EXPECT_GE(Time::time(), 3 * 2.0);  // not before the last pause ended
}

TEST_F(WaveSpawnerTest, ACompletedWaveIsNoticedWithinASecondThenBannerAndPause) {
    make({makeWave("W", 2, 10.0f)}, 2.0f);
    ASSERT_TRUE(runUntilState(State::WAITING));
    // More than two of the one-second searches pass, so the wave is held by living enemies and not
    // by a search still to come.
    g.runFor(2.3);  // searches have found the enemies
    ASSERT_EQ(spawner->state, State::WAITING);

    killAll();
    const double goneAt = Time::time();
    ASSERT_TRUE(g.runUntil([&] { return g.log().contains("Wave Completed!"); }, 2));
    // The worst case is a kill just after a search, which leaves a full second to the next.
    EXPECT_LE(Time::time() - goneAt, 1.0 + 1.5 * g.frameTime());
    EXPECT_EQ(spawner->state, State::COUNTING);
    EXPECT_TRUE(banner->activeSelf());

    const double completedAt = Time::time();
    // The banner lasts 3 s and the pause 2 s, so the next wave starts with it still up; looks at
    // 2.9 s and 3.1 s find it shown and then hidden.
    ASSERT_TRUE(g.runUntil([&] { return g.log().count("Spawn Wave: W") == 2; }, 3));
    EXPECT_NEAR(Time::time() - completedAt, 2.0, 2.5 * g.frameTime());
    EXPECT_TRUE(banner->activeSelf());
    g.runFor(0.9);
    EXPECT_TRUE(banner->activeSelf());
    g.runFor(0.2);
    EXPECT_FALSE(banner->activeSelf());  // three seconds after the completion
}

TEST_F(WaveSpawnerTest, AKilledSoldierHoldsTheWaveUntilItsBodyIsRemoved) {
    make({makeWave("Soldiers", 1, 1.0f, enemyai::EnemyTemplates::soldier())}, 0.1f);
    ASSERT_TRUE(runUntilState(State::WAITING));
    auto soldiers = enemies("Soldier");
    ASSERT_EQ(soldiers.size(), 1u);
    // The Ref becomes empty when the object is removed, which a plain pointer could not show.
    Ref<SceneObject> soldier = soldiers[0];
    soldier->getComponent<enemyai::CharacterDamage>()->ApplyDamage(1000.0f);

    ASSERT_TRUE(g.runUntil([&] { return soldier.empty(); }, 10));
    // Death alone does not end the wave: the body is still found by the search until it goes.
    EXPECT_FALSE(g.log().contains("Wave Completed!"));
    const double removedAt = Time::time();
    ASSERT_TRUE(g.runUntil([&] { return g.log().contains("Wave Completed!"); }, 2));
    EXPECT_LE(Time::time() - removedAt, 1.0 + 1.5 * g.frameTime());
    EXPECT_EQ(g.log().errorCount(), 0);
}

TEST_F(WaveSpawnerTest, SwitchedOffItStartsNoWaveButFinishesTheOneComing) {
    make({makeWave("W", 3, 1.0f)}, 1.0f);
    ASSERT_TRUE(g.runUntil([&] { return !enemies().empty(); }, 2));
    spawner->setEnabled(false);
    // The second and third enemies come 1 s and 2 s after the first, though the component is off
    // by then.
    g.runFor(3.0);
    EXPECT_EQ(enemies().size(), 3u);

    killAll();
    g.runFor(10.0);
    // The search for living enemies stops with the component, so an emptied scene completes
    // nothing and no further wave begins.
    EXPECT_FALSE(g.log().contains("Wave Completed!"));
    EXPECT_EQ(g.log().count("Spawn Wave: W"), 1);
}

TEST_F(WaveSpawnerTest, MissingSceneDataIsReportedAndNeverCrashes) {
    // No spawn points: said once at start; every enemy is lost, the waves go on.
    make({makeWave("W", 2, 10.0f)}, 0.5f, 0);
    // A round takes a 0.5 s pause, 0.2 s of lost enemies and at most about 1 s to the next search,
    // so 5 s hold at least two.
    g.runFor(5.0);
    EXPECT_EQ(g.log().count("No spawn points refernce"), 1);
    EXPECT_GE(g.log().count("Wave Completed!"), 2);
    EXPECT_TRUE(enemies().empty());

    // No waves: nothing to start, nothing breaks.
    TestGame other;
    auto* s = createObject("WaveSpawner")->addComponent<WaveSpawner>();
    s->timeBetweenWaves = 0.5f;
    other.runFor(3.0);
    // The 0.5 s countdown ran out long ago, and with no wave to start the state stays at counting.
    EXPECT_EQ(s->state, State::COUNTING);
    EXPECT_FALSE(other.log().contains("Spawn Wave: "));
}
