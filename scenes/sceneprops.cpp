#include "scenes/sceneprops.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/clipplayer.h"
#include "engine/audio/audioclip.h"
#include "engine/audio/audiosource.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/spherecollider.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/campaign/onenablefunction.h"
#include "game/campaign/rotatetransform.h"
#include "game/campaign/timedhide.h"
#include "game/campaign/victorysoundscript.h"
#include "game/core/gamemanager.h"
#include "game/player/footstepsoundloop.h"
#include "game/player/leancolliderdamage.h"
#include "game/player/triggerweapon.h"
#include "game/teammatch/spawnmanager.h"
#include "scenes/combatprops.h"
#include "scenes/levelbuilders.h"
#include "scenes/matchscene.h"
#include "scenes/playerrig.h"
#include "scenes/soundtable.h"

using namespace engine;

namespace sceneprops {

namespace {

// The walk clip: one stride, a footfall at each step.
constexpr float kStrideSeconds = 0.8f;
constexpr float kFootfallTimes[] = {0.2f, 0.6f};
// Slower than the crouch walk, so every gait steps; standing still is quiet.
constexpr float kWalkingSpeed = 0.5f;
// The head's animator gets "speed" and "grounded" from the player controller.
constexpr const char* kSpeedFloat = "speed";
constexpr const char* kGroundedBool = "grounded";

// At the right of the head, reaching out of the body's capsule: the part that
// shows past cover when the player leans out to fire (peeks).
constexpr Vec3 kLeanColliderOffset{0.45f, 0.0f, 0.0f};
constexpr float kLeanColliderRadius = 0.25f;

constexpr float kSpinnerDegreesPerFrame = 6.0f;
constexpr Vec2 kSpinnerSize{64, 64};
constexpr Vec2 kSpinnerBesideText{-200, 0};
constexpr Vec2 kHeadshotMarkSize{96, 96};
constexpr Vec2 kHeadshotMarkAboveBanner{0, 120};
// As long as the banner it marks (a second): the two come and go together.
constexpr int kHeadshotMarkSeconds = 1;

constexpr const char* kEntranceClip = "Show";
constexpr float kEntranceSeconds = 0.5f;

// The crates hold the weapons no layer pickup hands out.
constexpr int kCrossbow = 8;
constexpr int kThumper = 10;
constexpr Vec3 kCampaignCrateAt{0, 0, -8};
constexpr Vec3 kYardCrateAt{-16, 0, 0};

void addFootsteps(SceneObject& head) {
    auto* source = head.addComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = soundtable::clip("FootStepSoundLOOP source");
    head.addComponent<FootstepSoundLoop>()->source = source;

    AnimationClip stride(kFootstepClip, kStrideSeconds, 1.0f, true);
    for (float at : kFootfallTimes) stride.events.push_back({at, "PlayFootstopSound"});
    auto* clips = head.addComponent<ClipPlayer>();
    clips->playAutomatically = false;
    clips->addClip(std::move(stride));

    Animator* gait = head.getComponent<Animator>();
    if (!gait) gait = head.addComponent<Animator>();
    gait->addState({"Idle"});
    gait->addState({"Walk", 0.0f, {}, kFootstepClip});
    gait->addState({"Air"});
    gait->addTransition(AnimatorTransition::onBool("", "Air", kGroundedBool, false));
    gait->addTransition(AnimatorTransition::onBool("Air", "Idle", kGroundedBool, true));
    gait->addTransition(AnimatorTransition::onFloat("Idle", "Walk", kSpeedFloat, kWalkingSpeed, true));
    gait->addTransition(AnimatorTransition::onFloat("Walk", "Idle", kSpeedFloat, kWalkingSpeed, false));
    gait->defaultState = "Idle";
}

void addLeanCollider(SceneObject& view) {
    SceneObject* lean = createObject(kLeanColliderName, &view.transform());
    lean->layer = playerrig::kPlayerLayer;
    lean->transform().setLocalPosition(kLeanColliderOffset);
    auto* collider = lean->addComponent<SphereCollider>();
    collider->setRadius(kLeanColliderRadius);
    // Out only while the player peeks; the component brings it out.
    collider->setEnabled(false);
    lean->addComponent<LeanColliderDamage>();
}

SceneObject* hudImage(Scene& scene, const char* name, Transform* parent, Vec2 size, Vec2 at, Colour colour) {
    SceneObject* o = levelbuilders::uiObject(scene, name, parent, size);
    o->getComponent<RectTransform>()->setAnchoredPosition(at);
    auto* image = o->addComponent<Image>();
    image->picture = Picture(name);
    image->colour = colour;
    return o;
}

// A spinner turns beside "RELOADING" while it shows; a mark flashes over
// "HEADSHOT" as the banner comes and goes on its own a second later.
void addHudMarks(Scene& scene) {
    GameManager* gm = scene.findObjectOfType<GameManager>(true);
    if (!gm) return;
    if (SceneObject* reloading = gm->reloading.get()) {
        SceneObject* spinner = hudImage(scene, kReloadSpinnerName, &reloading->transform(), kSpinnerSize,
                                        kSpinnerBesideText, Colour::white());
        spinner->addComponent<RotateTransform>()->speed = kSpinnerDegreesPerFrame;
    }
    if (SceneObject* headshot = gm->headshot.get()) {
        SceneObject* mark = hudImage(scene, kHeadshotMarkName, headshot->transform().parent(), kHeadshotMarkSize,
                                     kHeadshotMarkAboveBanner, Colour::red());
        mark->setActive(false);
        mark->addComponent<TimedHide>()->hideSeconds = kHeadshotMarkSeconds;
        headshot->addComponent<OnEnableFunction>()->AssetPaste = mark;
        // Its stinger sounds each time the mark comes up.
        auto* stinger = mark->addComponent<AudioSource>();
        stinger->clip = soundtable::clip("HeadshotMark");
    }
}


// The panel's entrance clip plays its fanfare: the clip's event calls the sound.
void addVictorySound(Scene& scene, SceneObject* panel) {
    if (!panel) return;
    SceneObject* o = scene.createObject(kVictorySoundName, &panel->transform());
    auto* source = o->addComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = soundtable::clip("VictorySoundScript source");
    AnimationClip entrance(kEntranceClip, kEntranceSeconds);
    entrance.events.push_back({0.0f, "playSound"});
    auto* clips = o->addComponent<ClipPlayer>();
    clips->addClip(std::move(entrance));
    clips->defaultClip = kEntranceClip;
    o->addComponent<VictorySoundScript>();
}

}  // namespace

// The weapon pickups play the manager's pickup sound on its source.
void addPickupSound(Scene& scene) {
    GameManager* gm = scene.findObjectOfType<GameManager>(true);
    if (!gm) return;
    auto* source = gm->object().addComponent<AudioSource>();
    source->playOnAwake = false;
    gm->GameManagerSource = source;
    gm->pickup = soundtable::clip("pickup");
}

void addPlayerProps(SceneObject& body) {
    Transform* head = body.transform().find(playerrig::kHeadName);
    if (!head) return;
    addFootsteps(head->object());
    if (Transform* view = head->find(playerrig::kViewCameraName)) addLeanCollider(view->object());
}

SceneObject* placeWeaponCrate(Scene& scene, const char* name, int weaponNumber, Vec3 at) {
    // On layer 0 the body's own pickup leaves it alone: the crate's prop acts.
    SceneObject* crate = combatprops::placeWeaponPickup(scene, name, 0, at);
    crate->addComponent<TriggerWeapon>()->weaponNumber = weaponNumber;
    return crate;
}

void placeCampaignProps(Scene& scene) {
    addHudMarks(scene);
    addPickupSound(scene);
    if (CampaignModeManager* m = scene.findObjectOfType<CampaignModeManager>(true))
        addVictorySound(scene, m->completePanel.get());
    placeWeaponCrate(scene, "CrossbowCrate", kCrossbow, kCampaignCrateAt);
}

void placeMatchProps(Scene& scene) {
    addHudMarks(scene);
    addPickupSound(scene);
    if (SpawnManager* m = scene.findObjectOfType<SpawnManager>(true)) {
        addVictorySound(scene, m->victoryPanel.get());
        // "MATCH OVER" gives way to the result panel as it comes.
        if (SceneObject* over = m->VictoryPopUP.get())
            over->addComponent<TimedHide>()->hideSeconds = static_cast<int>(SpawnManager::kResultPanelDelaySeconds);
    }
    for (int i = 0; i < matchscene::kMapCount; ++i) {
        const Vec3 yard{matchscene::kMapSpacing * static_cast<float>(i), 0, 0};
        placeWeaponCrate(scene, ("ThumperCrate" + std::to_string(i + 1)).c_str(), kThumper, yard + kYardCrateAt);
    }
}

}  // namespace sceneprops
