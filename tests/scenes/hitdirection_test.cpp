/*
 * Checks that damage from an enemy shot puts an arrow on the screen that points towards the
 * shooter. Each case builds a fresh game with the player at the origin, describes a shot as a hit
 * plus its source, and hands both to the damage code directly, so no ray is cast. One frame later
 * the UI is laid out and the arrow tip's offset from the middle is compared with the expected
 * screen direction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/uilayout.h"
#include "game/player/playercontroller.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/shotdamage.h"
#include "scenes/playerrig.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Where the newest arrow's tip is on the screen, from the middle, x right and y up.
Vec2 newestTip(const Scene& scene) {
    // Later nodes overwrite earlier ones, so the last "Tip" in layout order wins. With none laid
    // out the result stays {0, 0}, which the caller's length check rejects. Layout y grows
    // downwards, hence the swapped subtraction: a tip centred at y 260 gives 360 - 260 = 100, up.
    const UiLayout layout = layoutUi(scene, kWidth, kHeight);
    Vec2 tip{0, 0};
    for (const UiNode& n : layout.nodes)
        if (n.object->name == "Tip")
            tip = {n.rect.x + n.rect.width / 2 - kWidth / 2.0f, kHeight / 2.0f - (n.rect.y + n.rect.height / 2)};
    return tip;
}

}  // namespace

TEST(HitDirection, AnEnemyShotThatStrikesThePlayerShowsAnArrowPointingAtTheShooter) {
    struct Case {
        const char* where;
        Vec3 shooter;
        Vec2 tipWay;  // on the screen, x right, y up
    };
    // The player stands at the origin facing +z, its right along +x.
    const Case cases[] = {
        {"ahead", {0, 0, 12}, {0, 1}},
        {"behind", {0, 0, -12}, {0, -1}},
        {"to the right", {12, 0, 0}, {1, 0}},
        {"to the left", {-12, 0, 0}, {-1, 0}},
        {"ahead on the right", {9, 0, 9}, {0.7071f, 0.7071f}},
    };
    for (const Case& c : cases) {
        // A new game for each case, so an arrow from the case before cannot be measured.
        TestGame g;
        SceneObject* body = playerrig::placePlayerRig({0, 0, 0});
        g.runFrames(2);
        SceneObject* shooter = createObject("Shooter");
        shooter->transform().setPosition(c.shooter);
        // Facing the player, as a character does when it fires.
        shooter->transform().setRotation(Quat::lookRotation((Vec3{} - c.shooter).normalized()));
        RaycastHit hit;
        hit.object = body;
        hit.transform = &body->transform();
        hit.point = {0, 1, 0};
        enemyai::ShotSource source;
        source.faction = enemyai::CharacterAI::kEnemyFaction;
        source.shooter = &shooter->transform();
        source.origin = c.shooter + Vec3{0, 1.4f, 0};
        source.direction = (hit.point - source.origin).normalized();
        EXPECT_EQ(enemyai::ShotDamage::apply(hit, 5, source), enemyai::ShotOutcome::Player) << c.where;
        g.runFrames(1);
        const Vec2 tip = newestTip(g.scene());
        const float length = std::sqrt(tip.x * tip.x + tip.y * tip.y);
        // Must stop the test here, as the next check divides by this length.
        ASSERT_GT(length, 50) << c.where << ": the arrow stands clear of the crosshair";
        // The dot product of two unit directions is the cosine of the angle between them; above
        // 0.98 allows about 11 degrees of error.
        EXPECT_GT((tip.x * c.tipWay.x + tip.y * c.tipWay.y) / length, 0.98f)
            << c.where << ": the tip is at " << tip.x << ", " << tip.y;
    }
}
