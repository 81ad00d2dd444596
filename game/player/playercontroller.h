// The player's body: walking, running, crouching, jumping, falling and
// climbing ladders through the character mover, the footstep and hurt
// sounds, health with its HUD number and bar, the pain flash, fall damage,
// the hit-direction arrows and, at death, the hand-off to whichever mode
// manager the scene has (through the game events, with the death's record).
// The weapons, the weapon selector and the mode managers read and write a few
// of its public fields.
#pragma once
#include <optional>
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/objects/template.h"
#include "engine/physics/layermask.h"
#include "packages/enemyai/playerhooks.h"

namespace engine {
class Animator;
class AudioSource;
class CharacterMover;
class FocusBlur;
class Image;
class RawImage;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
class PlayerRotate;
class WeaponSelector;

namespace playermotion {
// The unit vector along `v`, or zero when `v` is too short to have a direction.
inline engine::Vec3 normalizeOrZero(engine::Vec3 v) {
    constexpr float kShortest = 1e-5f;
    const float m = v.magnitude();
    return m > kShortest ? v / m : engine::Vec3{};
}
}  // namespace playermotion

class PlayerController : public engine::Component,
                         public enemyai::PlayerDamageReceiver,
                         public enemyai::HitDirectionListener {
    FPS_COMPONENT(PlayerController, "playercontroller")
public:
    PlayerController();
    static const engine::FieldTable& publishedFields();

    void awake() override;
    void start() override;
    void update() override;

    // Takes damage from any source; also the "Damage" message. Health has no
    // floor: it keeps going down after death. Damage that comes with no hit
    // being landed (a fall, the message on its own) names no attacker.
    void Damage(float damage) override;
    // An enemy shot's damage with its record.
    void takeHit(float damage, const enemyai::HitRecord& hit) override;
    // The hit whose damage is being dealt, from hitLanding until hitLanded: a
    // blast or blow that reaches the player sends its damage by name in between.
    void hitLanding(const enemyai::HitRecord& hit);
    void hitLanded();
    // Toggles the crouch when there is headroom and the player is not crouch-aiming.
    void crouchcheck();
    // Points a hit-direction arrow on the HUD toward where the attacker faces from; every
    // enemy shot that strikes the player calls it.
    void AttackerDirection(engine::Transform* attacker) override;
    void ApplyHitDirection(engine::Transform* hitTransform);
    // Ends the pain flash (invoked by name a moment after it shows).
    void wait();

    bool respondstoInput = true;
    engine::Ref<engine::Transform> mycamera;
    // Follows the camera's yaw with no pitch or roll: the walking frame.
    engine::Ref<engine::Transform> reference;
    float jumpHeight = 2.0f;
    float specialJumpHeight = 15.0f;
    float jumpinterval = 1.5f;
    float nextjump = 1.2f;
    float maxhitpoints = 1000.0f;
    float hitpoints = 1000.0f;
    float regen = 100.0f;
    engine::Ref<engine::Text> healthtext;
    engine::Ref<engine::Image> healthBar;
    std::vector<engine::AudioClip> hurtsounds;
    engine::Ref<engine::RawImage> painflashtexture;
    float gravity = 20.0f;
    float speed = 4.0f;
    float normalspeed = 4.0f;
    float runspeed = 8.0f;
    float crouchspeed = 1.0f;
    float crouchHeight = 1.0f;
    float normalHeight = 2.0f;
    bool crouching = false;
    float camerahighposition = 1.75f;
    float cameralowposition = 0.9f;
    float cameranextposition = 1.75f;
    float cameranewpositionY = 0.0f;
    float dampTime = 2.0f;
    bool paintrue = false;
    engine::Vec3 forward{0, 0, 1};
    engine::Vec3 right;
    engine::Vec3 moveDirection;
    engine::Vec3 localvelocity;
    engine::Vec3 targetDirection;
    engine::Vec3 targetVelocity;
    // Written by the ladder volume the player is in.
    bool climbladder = false;
    engine::Quat ladderRotation;
    engine::Vec3 ladderposition;
    engine::Vec3 ladderforward;
    engine::Vec3 climbdirection;
    float climbspeed = 2.0f;
    // Weapons clear it while they reload.
    bool canclimb = true;
    engine::Vec3 addVector;
    // Weapons read it for their run pose and clear it when the player fires.
    bool running = false;
    bool canrun = true;
    bool canrun2 = true;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::Ref<engine::AudioSource> myAudioSource2;
    engine::AudioClip walkloop, runloop, crouchloop, climbloop;
    engine::AudioClip jumpclip, landclip;
    float falldamage = 0.0f;
    float airTime = 0.0f;
    float fallThreshold = 2.0f;
    bool prevGrounded = false;
    engine::Ref<engine::Transform> weaponroot;
    engine::Ref<engine::Transform> head;
    // Layers that block standing up.
    engine::LayerMask mask = engine::LayerMask::defaultLayers();
    engine::Ref<engine::CharacterMover> controller;
    engine::Ref<PlayerRotate> rotatescript;
    engine::Ref<WeaponSelector> inventory;
    float nextcheck = 0.0f;
    engine::Ref<engine::SceneObject> sprintButton;
    engine::Ref<engine::SceneObject> AimButton;
    engine::Ref<engine::SceneObject> standAttackImage;
    engine::Ref<engine::SceneObject> crouchAttackImage;
    // Shown and hidden by the weapons.
    engine::Ref<engine::SceneObject> AimEnable;
    engine::Template DamageIndicator;
    engine::Ref<engine::SceneObject> MainCanvas;
    bool aimingandcrouching = false;
    engine::Ref<engine::FocusBlur> focus;
    // Raised at death in a team match; the bot logic reads it.
    bool playerDie = false;

    // Kept for scene files; nothing reads them.
    float rotatespeed = 4.0f;
    float smoothSpeed = 2.0f;

private:
    void settleOnGround();
    void faceCamera();
    void updateAimButton();
    void ladderStep();
    void groundStep();
    void groundedStep();
    void applyPosture();
    void jump(float upwardSpeed);
    void footsteps();
    void airborneStep();
    void runAndSpeed();
    void deathHandOff();
    void easeCameraHeight();
    void driveAnimators();
    void landingAndTakeOff();
    void showHealth();
    void painFlash();
    void playHurtSound();
    // Swaps the loop on the footstep source; a different clip starts afresh.
    void setLoop(const engine::AudioClip& clip);

    void noteDeath(const enemyai::HitRecord& cause);

    // Read once at the start of each frame.
    float h_ = 0.0f;
    float v_ = 0.0f;
    engine::Ref<engine::Animator> weaponAnimator_{"playercontroller.weaponroot animator"};
    engine::Ref<engine::Animator> headAnimator_{"playercontroller.head animator"};
    // Between hitLanding and hitLanded.
    std::optional<enemyai::HitRecord> landing_;
    // The last attacker a hit named, and its weapon.
    enemyai::AttackerRecordPtr lastAttacker_;
    int lastWeapon_ = enemyai::HitRecord::kNoWeapon;
    // The record of the player's death, which the death's events carry: the
    // hit that used up the last hit points (its attacker and weapon none for a
    // fall), or, when no damage did (hit points set by hand), one naming the
    // last attacker. Made at the death, dropped once the player has hit points again.
    std::optional<enemyai::HitRecord> death_;
};
