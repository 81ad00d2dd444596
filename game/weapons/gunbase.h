// What every carried gun has in common: the poses it moves between, the two
// fields of view it drives, its clip and reserve, the state flags, the
// references it finds on the player, and the steps whose behaviour is the
// same for every gun (drawing, the selector's messages, the grenade and
// melee sequences, the muzzle flash, the spent case, the refill). Each gun
// component derives from it and writes its own frame, fire and reload, so a
// gun's differences read in its own file.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/objects/template.h"
#include "engine/sequences/sequence.h"
#include "game/player/heldweapon.h"

namespace engine {
class AudioSource;
class Blur;
class Camera;
class ClipPlayer;
class FocusBlur;
class ParticleEmitter;
class SceneObject;
class Transform;
}  // namespace engine
class CameraRotate;
class PlayerController;
class RaycastFire;
class WeaponSelector;

class GunBase : public engine::Component, public HeldWeapon {
public:
    void awake() override;
    // A gun that carries a clip: the clip it starts with is its size, and it
    // is drawn from the hip.
    void start() override;
    void onEnable() override;
    void onDisable() override;

    // Drawing the gun; also the answer to "doNormal".
    virtual void onstart() = 0;

    // The selector's asks ("doNormal", "doRetract", "pickAmmo"): draw, lower
    // (the hide clip), and take the selector's reserve.
    void comeUp() override;
    void goDown() override;
    void takeSelectorReserve(int reserve) override;

    // Poses (local positions under the weapon holder; rotations in degrees).
    engine::Vec3 normalposition{};
    engine::Vec3 aimposition{};
    engine::Vec3 retractPos{};
    engine::Vec3 runposition{};
    float runXrotation = 20.0f;
    float runYrotation = 0.0f;
    float runZrotation = 0.0f;
    engine::Vec3 wantedrotation{};
    float speed = 1.0f;
    float step = 0.0f;

    // Fields of view, degrees: main camera and weapon camera.
    float normalFOV = 65.0f;
    float aimFOV = 45.0f;
    float weaponnormalFOV = 32.0f;
    float weaponaimFOV = 20.0f;
    float nextField = 65.0f;
    float weaponnextfield = 32.0f;

    // Handed to hit resolution.
    int projectilecount = 1;
    float inaccuracy = 0.02f;
    float spreadNormal = 0.08f;
    float spreadAim = 0.02f;
    float force = 500.0f;
    float damage = 50.0f;
    float range = 100.0f;
    float recoil = 5.0f;

    // Ammunition: the clip, its capacity, the reserve.
    int currentammo = 20;
    int clipSize = 20;
    int ammo = 200;

    // Clip names on `myanimation`; their lengths are the gun's timing.
    std::string readyAnim = "ready";
    std::string fireAnim = "fire";
    std::string reloadAnim = "reload";
    std::string hideAnim = "hide";
    float fireAnimSpeed = 1.1f;

    engine::Ref<engine::AudioSource> myAudioSource;
    engine::Ref<engine::AudioSource> fireAudioSource{"gun.fireAudioSource"};
    engine::AudioClip readySound, reloadSound, emptySound, fireSound, zoomIn, zoomOut;

    // Effects.
    engine::Ref<engine::SceneObject> muzzle{"gun.muzzle"};
    engine::Ref<engine::ParticleEmitter> muzzlesmoke{"gun.muzzlesmoke"};
    engine::Template shell;
    engine::Ref<engine::Transform> shellPos{"gun.shellPos"};
    float shellejectdelay = 0.1f;
    engine::Ref<engine::SceneObject> clipShell{"gun.clipShell"};

    // Scene references.
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::SceneObject> rayfirer;
    engine::Ref<engine::SceneObject> recoilCamera;
    engine::Ref<engine::Camera> weaponcamera;
    engine::Ref<engine::SceneObject> grenadethrower;
    engine::Ref<engine::SceneObject> meleeweapon;
    engine::Ref<engine::SceneObject> Aim{"gun.Aim"};
    // Found when the gun is created (or, for the selector, first drawn).
    engine::Ref<RaycastFire> weaponfirer;
    engine::Ref<PlayerController> playercontrol;
    engine::Ref<CameraRotate> cameracontroller;
    engine::Ref<engine::ClipPlayer> myanimation;
    engine::Ref<WeaponSelector> inventory;

    // State flags.
    bool canaim = true;
    bool canfire = true;
    bool canreload = true;
    bool retract = false;
    bool isreloading = false;
    bool selected = true;
    bool playloop = false;
    int a = 0;
    int b = 0;
    bool recoilCheck = false;
    bool PlaySound = false;

protected:
    GunBase();

    // Lines the guns write to the log, the same for every gun.
    static constexpr const char* kAimOutLine = "<color=white>Wapis jana he ab . . . </color>";
    static constexpr const char* kNoPressLine = "<color=red>false</color>";
    static constexpr const char* kFireWhileRunningLine = "Chal raha hai yeh wala hissa";
    static constexpr const char* kRecentredLine = "Wapis";

    // --- the aim toggle every gun shares: a press at the hip counts towards
    // aiming in (`a`), one while aimed towards aiming out (`b`); the first
    // frame without the press commits the count into `selected`.
    // Counts a press towards aiming out and says so in the log.
    void countAimOut();
    void commitAimToggle();
    // The aimed stance's sound and marker: aiming in plays "zoomOut" and
    // aiming out "zoomIn", each once per change, at `volume`.
    void enterAimedStance(float volume);
    void leaveAimedStance(float volume);

    // --- the poses of the launchers
    // At a run: no aim and no fire, the gun swung to its run pose; fire held
    // ends the run.
    void runPose();
    // Out of a run: free to fire, and back at the hip once, after a run or a retract.
    void restPose();
    // Retracted (a grenade or a blow): no aim and no fire, the gun pulled
    // `distance` towards its retract pose.
    void retractPose(float distance);

    // The fields every gun publishes; a gun that resolves hits by rays adds the
    // hit-resolution ones. Each gun's table starts with one of these.
    static const engine::FieldTable& sharedFields();
    static const engine::FieldTable& hitScanFields();
    // The three selector messages, published; they call the HeldWeapon asks.
    void answerSelector();

    // --- reading the controls
    static bool fireHeld();
    static bool aimPressedThisFrame();
    static bool aimHeld();
    static bool held(const char* button);
    bool running() const;
    bool autoFireOn() const;

    // --- steps shared by the frames
    // Any clip of the gun playing, or a shot's stroke still to come (below).
    bool clipPlaying() const;
    float clipLength(const std::string& clip) const;
    void playClip(const std::string& clip, float clipSpeed = 1.0f);
    void easeFieldsOfView();
    void hipTargets();
    void aimTargets();
    void writeClipToSelector();
    void copySpreadToHitResolution();
    void copyShotToHitResolution();
    // Local position `distance` straight towards `target`, never past it.
    void moveTowards(engine::Vec3 target, float distance);
    void animateTo(engine::Vec3 target, float seconds);
    void rotateTowardsWanted();
    // "ThrowGrenade" and "Melee"; true when a grenade was asked for this frame
    // (whether or not one goes, so a gun can switch its scope off).
    bool grenadeStep(bool backToHipAfter);
    void meleeStep();
    // The dry rule of the variants: clip and reserve empty.
    void dryStep(bool fireControl, bool clickRearmsOnPlay);
    void showCrosshair(bool on);
    void crosshairTrigger(bool shotAttempted);
    // The fire step of the guns that shoot while the trigger is held: the
    // crosshair shows at the hip; "Fire1" or the auto-fire flag calls `shoot`
    // and widens the crosshair; a reload or a stance that cannot fire hides it.
    void automaticFiringStep(const std::function<void()>& shoot);
    void showReloadingIndicator(bool on);
    void setLauncherFiring(bool on);
    void launchVisibleProjectile();
    // A flying bolt or rocket (a FlyingProjectile) from `at`, its hits
    // credited to the player with the number of the weapon in hand.
    void launchProjectile(const engine::Template& projectile, const engine::Transform& at);
    // Hands one shot to the hit resolution, its tracer drawn from `barrel`.
    void shootFrom(const engine::Ref<engine::SceneObject>& barrel);
    void kickView();
    void nudgeBack(float nearest, float farthest);
    void playOn(const engine::Ref<engine::AudioSource>& source, const engine::AudioClip& clip, float volume,
                float pitch = 1.0f);
    // Clip = min(clipSize, reserve), the reserve loses that amount, the
    // selector is told. Cartridges left in the clip are dropped.
    void refill();
    // A reload holds the player: no climbing, no switching, no aim, until
    // endReload lets go.
    void beginReload();
    void endReload();
    // The reload of a clip gun: held for `length`, the clip refilled at
    // `share` of it; `hideIndicatorAtEnd` clears the reloading indicator.
    engine::Sequence timedRefill(float length, float share, bool hideIndicatorAtEnd);
    // The magazine in the model hidden for `wait`, while the hands change it.
    engine::Sequence hideClipShellFor(float wait);
    void stopSounds();
    // How every gun's draw begins: its sounds and clip stopped, the selector's
    // count taken, no crosshair; `hitScan` guns also copy their shot to the
    // hit resolution. False while a reload runs, which the draw leaves alone.
    bool beginDraw(bool hitScan);
    // Stops every clip and plays the draw; the variants' shared draw.
    void drawCommon(float readyVolume);
    // The first draw finds the selector and adds this gun's reserve to it;
    // every draw then takes the selector's count for this weapon.
    void findInventoryOnce();
    void takeReserveFromSelector();
    // Sets the reserve from outside ("pickAmmo", the selector's count).
    void takeReserve(int reserve);

    // --- timed sequences shared by the guns
    engine::Sequence setThrowGrenade(bool backToHipAfter);
    engine::Sequence setMelee();
    // Shows `flash` turned to a random roll for 0.05 s; `fovKick` dips the
    // view camera's field of view for its length.
    engine::Sequence flashthemuzzle(engine::Ref<engine::SceneObject> flash,
                                    std::vector<engine::Ref<engine::ParticleEmitter>> smoke, bool fovKick);
    // A spent case from `port` after `delay`, pushed out of the gun.
    engine::Sequence ejectshell(engine::Ref<engine::Transform> port, float delay);
    // A copy of `shell` at `port`, with no push.
    void dropCase(engine::Transform& port);

    // Holds the gun busy from a shot until its pump or bolt stroke starts. The
    // fire clip ends in the frame before the shot sequence plays the stroke,
    // and in that frame no other shot, reload, grenade or blow may start:
    // a shot lasts its fire clip plus its stroke. Let go when the stroke
    // starts, or however the shot sequence ends (the gun put away).
    class StrokeAhead {
    public:
        StrokeAhead(GunBase& gun, bool ahead);
        ~StrokeAhead() { release(); }
        StrokeAhead(const StrokeAhead&) = delete;
        StrokeAhead& operator=(const StrokeAhead&) = delete;
        void release();

    private:
        GunBase& gun_;
        bool held_;
    };

    // The reload of a gun switched away mid-way is cut off; these say what it held.
    bool reloadCutOff_ = false;
    bool usesReloadingIndicator_ = false;

private:
    void restoreAfterCutOff();
    void leaveRetractIfCutOff();
    bool retractCutOff_ = false;
    int strokesAhead_ = 0;
};
