/*
 * Spawns the package's characters in a bare arena and checks the figure they are built from and
 * the clips they play. A case sets animator parameters, starts a clip, moves the soldier or deals
 * damage, then reads the animator's state or the world positions of the joints. The pose follows
 * only as the game advances, so frames must run between an act and its check. Each scenario builds
 * its own game, so no pose or lost health carries over to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/visual/shape.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/charactergun.h"
#include "packages/enemyai/enemytemplates.h"
#include "packages/enemyai/hitrecord.h"
#include "packages/enemyai/soldierfigure.h"
#include "support/testgame.h"
#include "tests/packages/enemyai/enemyaifixtures.h"

using namespace engine;
using namespace enemyai;
using testing_support::TestGame;

namespace {

// A campaign soldier that stands still and holds its fire unless a case moves it.
struct Standing {
    // The game is the first member, so it exists before the constructor body creates objects; the
    // pointers below only borrow what lives in its scene.
    TestGame g;
    SceneObject* soldier = nullptr;
    SoldierFigure* figure = nullptr;
    Animator* animator = nullptr;

    Standing() {
        enemyai_test::floorOnly(40, 40);
        soldier = enemyai_test::spawn(EnemyTemplates::soldier(), {});
        soldier->getComponent<CharacterGun>()->setEnabled(false);
        soldier->getComponent<CharacterAI>()->setEnabled(false);
        figure = soldier->getComponent<SoldierFigure>();
        animator = soldier->getComponent<Animator>();
        // The "standing" case does nothing more, so these two frames alone must bring the animator
        // to idle.
        g.runFrames(2);
    }
    // Carries the soldier along at `metresPerSecond` for `seconds`, as its walker would.
    void carry(float metresPerSecond, double seconds) {
        // Stays true after the carry, so the stopping case has to clear it itself.
        animator->setBool("moving", true);
        // A part of a frame is dropped: at a frame time of 0.02 s, 0.05 s would give 2 frames.
        const int frames = static_cast<int>(seconds / g.frameTime());
        for (int i = 0; i < frames; ++i) {
            Vec3 p = soldier->transform().position();
            // The step comes before the frame so that the frame sees it. No speed is handed to the
            // animator here, so walk and run can differ only through how far the soldier moves.
            soldier->transform().setPosition(p + Vec3{0, 0, metresPerSecond * static_cast<float>(g.frameTime())});
            g.frame();
        }
    }
};

TEST(SoldierFigure, EveryCharacterIsAJointedFigureWithAHelmetAGunAndItsSidesMarker) {
    for (bool friendly : {true, false}) {
        TestGame g;
        SceneObject* s = enemyai_test::spawn(friendly ? EnemyTemplates::friendlyBot() : EnemyTemplates::enemyBot(), {});
        g.runFrames(1);
        auto* figure = s->getComponent<SoldierFigure>();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->team, friendly ? 1 : 2);
        // The cast relies on the values of Joint running from 0 to kJointCount - 1. Body is let
        // off the shape check below.
        for (size_t j = 0; j < kJointCount; ++j) {
            Transform* t = figure->joint(static_cast<Joint>(j));
            ASSERT_NE(t, nullptr) << "joint " << j;
            if (static_cast<Joint>(j) != Joint::Body) {
                EXPECT_FALSE(t->object().getComponents<Shape>().empty()) << j;
            }
        }
        EXPECT_NE(figure->joint(Joint::Head)->find("Helmet"), nullptr);
        // The root carries a shape of its own (the shadow), so no blocky stand-in is drawn for it.
        EXPECT_NE(s->getComponent<Shape>(), nullptr);
        Transform* marker = s->transform().find("Marker");
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->object().getComponent<Shape>()->glow);
        // Head over torso over hips over knees over the ground, standing 2 m.
        auto y = [&](Joint j) { return figure->joint(j)->position().y; };
        EXPECT_GT(y(Joint::Head), y(Joint::Torso));
        EXPECT_GT(y(Joint::Torso), y(Joint::Hips));
        EXPECT_GT(y(Joint::Hips), y(Joint::ShinLeft));
        EXPECT_NEAR(y(Joint::Hips), 1.0f, 0.05f);
        EXPECT_GT(marker->position().y, y(Joint::Head) + 0.3f);
    }
}

TEST(SoldierFigure, TheAnimatorPlaysTheClipOfWhatTheCharacterDoes) {
    struct Case {
        const char* what;
        std::function<void(Standing&)> act;
        const char* clip;
    };
    const Case cases[] = {
        {"standing", [](Standing&) {}, "idle"},
        {"walking at 1.5 m/s", [](Standing& s) { s.carry(1.5f, 0.5); }, "walk"},
        {"running at 4.5 m/s", [](Standing& s) { s.carry(4.5f, 0.5); }, "run"},
        {"stopping",
         [](Standing& s) {
             s.carry(4.5f, 0.5);
             s.animator->setBool("moving", false);
             s.g.runFrames(2);
         },
         "idle"},
        {"crouching",
         [](Standing& s) {
             s.animator->setBool("crouch", true);
             s.g.runFrames(2);
         },
         "crouch"},
        {"firing",
         [](Standing& s) {
             s.animator->setTrigger("fire");
             s.g.runFrames(2);
         },
         "fire"},
        {"just after a shot",
         [](Standing& s) {
             s.animator->setTrigger("fire");
             // Half a second after the shot the weapon is still up, while the next case finds idle
             // at 2 s, so the aim must end between those two times.
             s.g.runFor(0.5);
         },
         "aim"},
        {"long after a shot",
         [](Standing& s) {
             s.animator->setTrigger("fire");
             s.g.runFor(2.0);
         },
         "idle"},
        {"hit",
         [](Standing& s) {
             auto* health = s.soldier->getComponent<CharacterDamage>();
             // The report is opened before the damage and sent after it. The 10 points must leave
             // the soldier alive, or death would play in place of hit.
             HitReport report(*health, HitRecord{});
             health->ApplyDamage(10);
             report.send();
             s.g.runFrames(2);
         },
         "hit"},
        {"killed",
         [](Standing& s) {
             s.soldier->getComponent<CharacterDamage>()->ApplyDamage(1000);
             s.g.runFrames(2);
         },
         "death"},
    };
    for (const Case& c : cases) {
        Standing s;
        c.act(s);
        EXPECT_EQ(s.animator->currentState(), c.clip) << c.what;
    }
}

TEST(SoldierFigure, TheLimbsMoveWithTheClip) {
    // Walking swings the legs apart; crouching brings the hips down; aiming raises the arms;
    // the fall lays the body on the ground and takes the marker away.
    Standing walker;
    // The knees are sampled at one moment of the swing. Legs pass each other as they swing, so
    // another duration could find them close together.
    walker.carry(1.5f, 0.4);
    const SoldierFigure& f = *walker.figure;
    Vec3 left = f.joint(Joint::ShinLeft)->position(), right = f.joint(Joint::ShinRight)->position();
    EXPECT_GT(std::fabs(left.z - right.z), 0.1f) << "knees " << left << " and " << right;

    Standing croucher;
    croucher.animator->setBool("crouch", true);
    croucher.g.runFor(1.0);
    EXPECT_LT(croucher.figure->joint(Joint::Hips)->position().y, 0.7f);
    EXPECT_LT(croucher.figure->joint(Joint::Head)->position().y, 1.4f);

    Standing aimer;
    // Read before the clip starts, as the height the raised arm is measured against.
    const float handDown = aimer.figure->joint(Joint::LowerArmRight)->position().y;
    aimer.animator->play("aim");
    aimer.g.runFor(0.5);
    const Transform* forearm = aimer.figure->joint(Joint::LowerArmRight);
    EXPECT_GT(forearm->position().y, handDown + 0.1f);
    // The soldier stands at the origin with no yaw, so world z is the reach in front of it.
    EXPECT_GT(forearm->position().z, 0.25f) << "the arm reaches forward, along the soldier's facing";

    Standing faller;
    faller.soldier->getComponent<CharacterDamage>()->ApplyDamage(1000);
    faller.g.runFor(1.5);
    EXPECT_LT(faller.figure->joint(Joint::Head)->position().y, 0.5f);
    EXPECT_LT(faller.figure->joint(Joint::Torso)->position().y, 0.5f);
    // The body must still be in the scene after 1.5 s, and its marker switched off but not
    // destroyed, since find has to return it.
    EXPECT_FALSE(faller.soldier->transform().find("Marker")->object().activeSelf());
}

}  // namespace
