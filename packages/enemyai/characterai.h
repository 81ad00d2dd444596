// The mind of an enemy soldier, a team-match bot or a boss. It looks for the
// nearest character of another faction (the player's side is faction 1) that
// is in its view and in line of sight, fights it from `fightingDistance`,
// strafing, and shoots with its gun once its reaction time has passed. With
// nothing in sight it walks the navigation mesh to where it last saw a foe,
// or to where it was shot from, or towards the nearest foe it knows of: the
// campaign's soldiers hunt the player, bots of the two teams seek each other.
// Switching the component off (as a death does) makes it no target and no
// threat.
#pragma once
#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "packages/enemyai/difficulty.h"
#include "packages/enemyai/pathwalker.h"

namespace engine {
class Animator;
class CharacterMover;
class SceneObject;
}  // namespace engine

namespace enemyai {

class CharacterDamage;
class CharacterGun;

class CharacterAI : public engine::Component {
    FPS_COMPONENT(CharacterAI)
public:
    static constexpr int kPlayerFaction = 1;
    // The campaign's soldiers, the other team of a match and the bosses.
    static constexpr int kEnemyFaction = 2;

    static const engine::FieldTable& publishedFields();

    int faction = kEnemyFaction;
    float sightRange = 60.0f;
    float fieldOfView = 140.0f;  // degrees, the whole cone
    float fightingDistance = 10.0f;
    float moveSpeed = 3.5f;
    float strafeSpeed = 2.0f;
    float turnSpeed = 360.0f;  // degrees per second
    // Hit while it fights, it runs behind the nearest block (away from its
    // foe) and holds there a moment before it fights on.
    bool takesCover = false;
    float coverSearchRadius = 14.0f;
    float coverHoldSeconds = 2.5f;
    float coverCooldown = 6.0f;
    engine::Ref<engine::Transform> eyes{"CharacterAI.eyes"};

    bool hostileTo(int otherFaction) const { return otherFaction != faction; }
    engine::Vec3 eyePosition() const;
    // Where others aim at this character.
    engine::Vec3 aimPoint() const;
    // Nothing but `target`'s own parts lies between the eyes and `point`.
    bool hasLineOfSight(const engine::SceneObject& target, engine::Vec3 point) const;

    // The foe it fights (in sight) or last fought; null when none.
    engine::SceneObject* target() const;
    bool seesTarget() const { return sees_ && target(); }
    // The nearest player-side object it knows of, whichever faction it is on
    // (the team-match adapter reaches the player controller through it).
    engine::SceneObject* player() const { return player_.get(); }
    const PathWalker& walker() const { return walker_; }
    bool inCover() const { return inCover_; }
    engine::Vec3 coverPoint() const { return coverPoint_; }
    DifficultySettings difficulty() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct Foe {
        engine::SceneObject* object;
        CharacterAI* ai;  // null for the player
        engine::Vec3 point;
        float distance;
    };

    void perceive();
    std::vector<Foe> foes();
    void dropLostTarget();
    void noticeHits();
    void seekCover();
    bool coverVelocity(engine::SceneObject* foe, float dt, engine::Vec3& velocity, engine::Vec3& facing);
    engine::Vec3 aimPointOfTarget() const;
    engine::Vec3 chooseVelocity(engine::SceneObject* foe, float dt, engine::Vec3& facing);
    engine::Vec3 strafe(engine::Vec3 towardsTarget, float dt);
    void moveBy(engine::Vec3 velocity, float dt);
    void turnTowards(engine::Vec3 direction, float dt);
    void attack(engine::SceneObject* foe);
    void showMoving(bool moving);

    engine::Ref<engine::SceneObject> target_;
    engine::Ref<CharacterAI> targetAI_;  // when the target is one of ours
    engine::Ref<engine::SceneObject> player_;
    engine::Ref<engine::SceneObject> hunted_;
    engine::Ref<CharacterAI> huntedAI_;
    bool sees_ = false;
    engine::Vec3 lastSeen_{};
    bool hasLastSeen_ = false;
    double lastSightTime_ = -1e9;
    float perceptionClock_ = 0;
    float reactionLeft_ = 0;
    float strafeSign_ = 1;
    float strafeLeft_ = 0;
    float sinceStrafeFlip_ = 0;
    float verticalSpeed_ = 0;
    unsigned hitsSeen_ = 0;
    bool showingMoving_ = false;
    bool inCover_ = false;
    engine::Vec3 coverPoint_{};
    double coverUntil_ = 0;
    double nextCoverAt_ = 0;
    PathWalker walker_;

    engine::Ref<engine::CharacterMover> mover_;
    engine::Ref<CharacterGun> gun_;
    engine::Ref<CharacterDamage> health_;
    engine::Ref<Difficulty> difficulty_;
    engine::Ref<engine::Animator> animator_;
};

}  // namespace enemyai
