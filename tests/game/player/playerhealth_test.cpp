/*
 * Checks the player's health out of 1000 from three sides: the figure and bar on the HUD, damage
 * with its flash and sounds, and the arrow that points out where a hit came from. Damage arrives
 * as a message, as a direct call or through the lean collider's adapter, and changes the health at
 * once, while the HUD catches up in the next frame. Sounds are counted from the voice source's
 * play history, which hurtPlays narrows to the hurt clips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/messages/messages.h"
#include "engine/ui/image.h"
#include "engine/ui/rawimage.h"
#include "engine/ui/text.h"
#include "game/player/leancolliderdamage.h"
#include "playerfixture.h"

using namespace engine;
using playertest::PlayerFixture;

namespace {

// These add nothing to the fixture; they give the tests separate suite names to filter by.
class PlayerHealth : public PlayerFixture {};
class PlayerDamage : public PlayerFixture {};
class PlayerHitDirection : public PlayerFixture {};

// Keeps the order of the plays and drops other clips heard on the same source. A clip listed twice
// in `hurt` would be counted twice for each play.
std::vector<std::string> hurtPlays(const AudioSource& voice, const std::vector<AudioClip>& hurt) {
    std::vector<std::string> names;
    for (const auto& p : voice.plays())
        for (const auto& h : hurt)
            if (p.clip == h) names.push_back(h.name());
    return names;
}

}  // namespace

TEST_F(PlayerHealth, TheHudShowsATenthRoundedHalfToEven) {
    struct Case {
        const char* hitpoints;
        const char* text;
        float fill;
    };
    // Ties go to the even neighbour: 15 gives 1.5 and shows 2, while 25 gives 2.5 and also shows
    // 2. The bar follows the rounded figure, so 573 fills 0.57 and not 0.573. Nothing is clamped:
    // -30 shows -3, and -4 must read "0" without a minus sign.
    const Case cases[] = {
        {"1000", "100", 1.0f}, {"573", "57", 0.57f}, {"5", "0", 0.0f},      {"15", "2", 0.02f},
        {"25", "2", 0.02f},    {"-4", "0", 0.0f},    {"-30", "-3", -0.03f},
    };
    // The health is set by field name from text, so the test also covers that way of writing it.
    const std::optional<Field> hp = pc->fields().find("hitpoints");
    ASSERT_TRUE(hp.has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitpoints);
        ASSERT_TRUE(hp->set(c.hitpoints));
        g.frame();
        EXPECT_EQ(pc->healthtext->text, c.text);
        EXPECT_FLOAT_EQ(pc->healthBar->fillAmount, c.fill);
    }
}

// Damage below zero is no damage: it heals nobody and flashes nothing.
TEST_F(PlayerDamage, DamageBelowZeroIsRefusedWithOneLine) {
    settle();
    const float before = pc->hitpoints;
    for (const float damage : {-1.0f, -3.4e38f}) {
        SCOPED_TRACE(damage);
        // Emptied for each value, so the count of one error below belongs to this case alone.
        g.log().clear();
        // True means that a receiver took the message, even though it then refused the value.
        EXPECT_TRUE(sendMessageUpwards(pc->object(), "Damage", Value(damage)));
        EXPECT_FLOAT_EQ(pc->hitpoints, before);
        EXPECT_FALSE(pc->paintrue);
        EXPECT_EQ(g.log().errorCount(), 1);
        // Stops at the minus sign, so it matches both values however the number is written out.
        EXPECT_TRUE(g.log().contains("playercontroller: damage -"));
    }
}

TEST_F(PlayerDamage, TheDamageMessageHurtsAndFlashesForAMoment) {
    settle();
    SceneObject* flash = &pc->painflashtexture->object();
    // Any part of the player passes the message up to the body.
    SceneObject* part = &pc->mycamera->object();
    EXPECT_TRUE(sendMessageUpwards(*part, "Damage", Value(35.0f)));
    EXPECT_FLOAT_EQ(pc->hitpoints, 965);
    g.frame();
    EXPECT_TRUE(flash->activeSelf());
    // 965 gives 96.5, a tie that goes to the even 96.
    EXPECT_EQ(pc->healthtext->text, "96");
    g.runFor(0.3);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_FALSE(pc->paintrue);
}

TEST_F(PlayerDamage, HurtSoundsNeverRepeatAndNoneWhileFootstepsPlay) {
    settle();
    const std::vector<AudioClip> clips = pc->hurtsounds;
    for (int i = 0; i < 8; ++i) {
        pc->Damage(1);
        g.runFor(1.0);  // each sound has ended before the next hit
    }
    std::vector<std::string> played = hurtPlays(voice(), clips);
    ASSERT_EQ(played.size(), 8u);
    // Compares neighbours only: a sound may come back later, just not twice in a row.
    for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << i;
    EXPECT_GE(voice().pitch(), 0.9f);
    EXPECT_LE(voice().pitch(), 1.0f);

    g.axis("Vertical", 1);
    g.runFor(0.3);
    ASSERT_TRUE(footsteps().isPlaying());
    pc->Damage(1);
    // Still the eight from before: the ninth hit is silent because the footsteps are playing, but
    // its damage counts, leaving 1000 - 9 = 991.
    EXPECT_EQ(hurtPlays(voice(), clips).size(), 8u);
    EXPECT_FLOAT_EQ(pc->hitpoints, 991);
}

TEST_F(PlayerDamage, WithFewerThanTwoHurtSoundsTheDamageIsStillTaken) {
    settle();
    // Copied by value, because the list it comes from is replaced in the next line.
    const AudioClip only = pc->hurtsounds[1];
    pc->hurtsounds = {only};
    pc->Damage(10);
    pc->Damage(10);
    EXPECT_FLOAT_EQ(pc->hitpoints, 980);
    // With a single sound the rule against repeats gives way, and both hits play it.
    EXPECT_EQ(hurtPlays(voice(), {only}).size(), 2u);

    pc->hurtsounds.clear();
    pc->Damage(10);
    g.runFor(0.5);
    EXPECT_FLOAT_EQ(pc->hitpoints, 970);
    EXPECT_EQ(g.log().errorCount(), 0);
}

TEST_F(PlayerDamage, HealthHasNoFloorAndKeepsFallingAfterDeath) {
    settle();
    const std::vector<AudioClip> clips = pc->hurtsounds;
    // Goes from 1000 to 10, then from 10 to -40. The second hit still sounds because the health
    // before the hit decides; the third starts below zero and is silent.
    pc->Damage(990);
    pc->Damage(50);
    g.frame();
    EXPECT_FLOAT_EQ(pc->hitpoints, -40);
    EXPECT_EQ(pc->healthtext->text, "-4");
    // Hurt sounds while the health was not yet below zero, none after.
    EXPECT_EQ(hurtPlays(voice(), clips).size(), 2u);
    pc->Damage(5);
    EXPECT_FLOAT_EQ(pc->hitpoints, -45);
    EXPECT_EQ(hurtPlays(voice(), clips).size(), 2u);
}

TEST_F(PlayerDamage, TheLeanColliderPassesItsDamageToThePlayer) {
    SceneObject* lean = createObject("LeanCollider", &body->transform());
    auto* adapter = lean->addComponent<LeanColliderDamage>();
    adapter->ApplyDamage(25);
    EXPECT_FLOAT_EQ(pc->hitpoints, 975);
    EXPECT_TRUE(g.log().contains("Player ko Damage Dena hai"));
}

TEST_F(PlayerHitDirection, TheArrowTurnsByTheSignedAngleAndGoesAfterItsLifetime) {
    settle();
    SceneObject* canvas = pc->MainCanvas.get();
    struct Case {
        float attackerYaw, wantRoll;
    };
    // The player faces +Z; an attacker facing +X is 90 degrees clockwise seen from above.
    for (Case c : {Case{90, -90}, Case{-45, 45}, Case{0, 0}}) {
        SCOPED_TRACE(c.attackerYaw);
        SceneObject* attacker = createObject("Attacker");
        attacker->transform().setRotation(Quat::euler(0, c.attackerYaw, 0));
        pc->AttackerDirection(&attacker->transform());
        ASSERT_GT(canvas->transform().childCount(), 0);
        // The newest arrow is the last child. No frame runs inside the loop, so the earlier arrows
        // are still there.
        Transform* arrow = canvas->transform().child(canvas->transform().childCount() - 1);
        EXPECT_EQ(arrow->localPosition(), Vec3{});
        // Measures the angle between the rotations, since two quaternions of opposite sign stand
        // for the same one.
        EXPECT_NEAR(angleBetween(arrow->localRotation(), Quat::euler(0, 0, c.wantRoll)), 0, 1e-3f);
    }
    pc->ApplyHitDirection(nullptr);
    // A null transform adds no arrow: the three children are those of the three cases.
    EXPECT_EQ(canvas->transform().childCount(), 3);

    // The arrows do not pile up: each one fades and goes.
    g.runFor(2.0);
    EXPECT_EQ(canvas->transform().childCount(), 0);
}
