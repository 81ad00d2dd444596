/*
 * Arms the player: addCombat takes the rig's body, view, weapon holder and HUD and adds hit
 * resolution, the grenade and melee arms, an object for each weapon, auto fire, the weapons panel
 * and pickups. A Rig passes the shared objects from step to step, so the arms, the aim picture and
 * the peek button must exist before the guns are built and copy those pointers. A weapon's number
 * is its index in kWeapons, and the selector's lists, the weapons table and the panel's buttons
 * are matched by it. Problems in the tables are logged and building goes on.
 */
#include "scenes/playerweapons.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/clipplayer.h"
#include "engine/audio/audioclip.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/blur.h"
#include "engine/camera/camera.h"
#include "engine/camera/focusblur.h"
#include "engine/camera/particleemitter.h"
#include "engine/camera/screenshake.h"
#include "engine/log/log.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/layermask.h"
#include "engine/ui/button.h"
#include "engine/ui/controlbutton.h"
#include "engine/ui/image.h"
#include "engine/ui/modaloverlay.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"
#include "game/core/controlnames.h"
#include "game/player/autofire.h"
#include "game/player/hitmarker.h"
#include "game/player/pickup.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/selectedguns.h"
#include "game/player/weaponselector.h"
#include "game/weapons/akimboshooter.h"
#include "game/weapons/crossbow.h"
#include "game/weapons/genericshooter.h"
#include "game/weapons/grenadethrow.h"
#include "game/weapons/knife.h"
#include "game/weapons/machinegun.h"
#include "game/weapons/meleeattack.h"
#include "game/weapons/rpg.h"
#include "game/weapons/shotgun.h"
#include "game/weapons/sniper.h"
#include "game/weapons/thumper.h"
#include "scenes/buttonicons.h"
#include "scenes/contentfolder.h"
#include "scenes/effecttemplates.h"
#include "scenes/hudlayout.h"
#include "scenes/looks.h"
#include "scenes/playerrig.h"
#include "scenes/shopcatalogue.h"
#include "scenes/soundtable.h"
#include "scenes/viewmodels.h"
#include "scenes/weapontable.h"

using namespace engine;

namespace playerweapons {

namespace {

// The weapons by number, as the shop and the bots' gun numbers know them.
struct Kind {
    // Also the name of the gun's object under the holder and the key to its sounds ("Pistol
    // fireSound"), its panel icon and its view model, so a rename here must be made there too.
    const char* name;
    const char* component;
};
// The order is data: an entry's index is the weapon's number. Index 0 has to stay the knife, as
// its ammunition slot is set to kNoAmmoDisplay and the shop icons begin at index 1. Pistol,
// Assault Rifle and SMG share one component and differ by what is looked up under their name and
// number.
constexpr Kind kWeapons[] = {
    {"Knife", Knife::kTypeName},
    {"Pistol", GenericShooter::kTypeName},
    {"Dual Pistols", AkimboShooter::kTypeName},
    {"Assault Rifle", GenericShooter::kTypeName},
    {"SMG", GenericShooter::kTypeName},
    {"Shotgun", Shotgun::kTypeName},
    {"Sniper", Sniper::kTypeName},
    {"Machine Gun", MachineGun::kTypeName},
    {"Crossbow", Crossbow::kTypeName},
    {"RPG", RPG::kTypeName},
    {"Thumper", Thumper::kTypeName},
};
constexpr int kWeaponCount = static_cast<int>(std::size(kWeapons));
// Weapon 0 has no ammunition to show.
constexpr int kNoAmmoDisplay = -1;

// The boss takes this much from every hit-scan hit, whichever gun.
constexpr float kBossDamagePerHit = 50.0f;
constexpr float kGrenadeClipSeconds = 0.9f;
constexpr float kMeleeClipSeconds = 0.6f;
constexpr Vec3 kArmOffset{0.15f, -0.2f, 0.4f};
constexpr Vec3 kThrowOffset{0.0f, 0.1f, 0.5f};
// In the gun's own frame: the muzzle of a gun whose model gives none, and the launch point of
// bolts and rockets.
constexpr Vec3 kMuzzleOffset{0.0f, 0.05f, 0.45f};
constexpr Vec3 kLeftOffset{-0.35f, 0, 0};
constexpr Vec3 kShellPortOffset{0.05f, 0.08f, 0.1f};
// wireShared gives these poses to each gun before its table row is applied, so a row that names
// one of the fields wins.
constexpr Vec3 kAimPose{-0.2f, 0.08f, -0.1f};
constexpr Vec3 kRetractPose{0.0f, -0.5f, -0.2f};
constexpr Vec3 kRunPose{0.05f, -0.05f, 0.0f};

SceneObject* child(SceneObject& parent, const std::string& name, Vec3 at = {}) {
    SceneObject* o = createObject(name, &parent.transform());
    o->transform().setLocalPosition(at);
    return o;
}

// A muzzle flash: hidden until a shot shows it.
SceneObject* flash(SceneObject& parent, const std::string& name, Vec3 at);

SceneObject* hidden(SceneObject& parent, const std::string& name, Vec3 at = {}) {
    SceneObject* o = child(parent, name, at);
    o->setActive(false);
    return o;
}

SceneObject* uiChild(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject* o = child(parent, name);
    auto* rect = o->addComponent<RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->setAnchoredPosition(position);
    return o;
}

SceneObject* flash(SceneObject& parent, const std::string& name, Vec3 at) {
    SceneObject* o = hidden(parent, name, at);
    looks::shape(*o, ShapeKind::Sphere, Vec3::one() * 0.12f, looks::kFlash, {}, true);
    return o;
}

// The puff at the muzzle on each shot, a hand's length from the eye: drawn as
// one brief flash rather than sparks that would fill the view.
ParticleEmitter* muzzleSmoke(SceneObject& gun, const std::string& name, Vec3 at) {
    auto* smoke = child(gun, name, at)->addComponent<ParticleEmitter>();
    smoke->flash = true;
    return smoke;
}

// Each source gets a child object of its own, so one gun can hold several, and stays silent until
// something plays it.
AudioSource* quietSource(SceneObject& parent, const std::string& name) {
    auto* source = child(parent, name)->addComponent<AudioSource>();
    source->playOnAwake = false;
    return source;
}

// The rig parts every gun wires to.
struct Rig {
    // The three references are the caller's objects. The Rig itself lives only as long as
    // addCombat runs, so components keep the pointers in it and not the Rig's own address.
    SceneObject& body;
    SceneObject& view;
    SceneObject& holder;
    // Null until addArms and addCombat fill them in; a builder that ran earlier would copy the
    // null into its gun.
    SceneObject* grenadeArm = nullptr;
    SceneObject* meleeArm = nullptr;
    SceneObject* weaponAim = nullptr;
    SceneObject* peekButton = nullptr;
    // Where the muzzle of the gun being built is, in its own frame.
    Vec3 muzzle = kMuzzleOffset;
};

// --- hit resolution and the two arms on the view

void addHitResolution(Rig& rig, SceneObject& hud) {
    // The mask leaves out the player's own layer, so a shot from the view does not stop at the
    // shooter's body.
    auto* fire = rig.view.addComponent<RaycastFire>();
    fire->mask = LayerMask::defaultLayers() & ~LayerMask::layer(playerrig::kPlayerLayer);
    fire->tracer = effecttemplates::tracer();
    fire->impactnormal = effecttemplates::impact("concrete");
    fire->impactconcrete = effecttemplates::impact("concrete");
    fire->impactwood = effecttemplates::impact("wood");
    fire->impactblood = effecttemplates::impact("blood");
    fire->impactwater = effecttemplates::impact("water");
    fire->impactmetal = effecttemplates::impact("metal");
    fire->impactglass = effecttemplates::impact("glass");
    fire->impactmelee = effecttemplates::impact("melee");
    fire->impactnodecal = effecttemplates::impact("none");
    fire->PlusParticles = effecttemplates::plusParticles();
    fire->theObject = &rig.view;
    fire->BossDamage.amount = kBossDamagePerHit;
    fire->audioSource = quietSource(rig.view, "KillSound");
    fire->die = soundtable::clip("die");
    // The ticks round the crosshair flash on every hit and kill; a kill also lights the
    // crosshair's middle red for as long as hit resolution shows its kill marker.
    SceneObject* marker = uiChild(hud, kHitMarkerName, {0.5f, 0.5f}, {0, 0}, {0, 0});
    marker->addComponent<HitMarker>();
    SceneObject* killMark = uiChild(*marker, kKillMarkName, {0.5f, 0.5f}, {0, 0}, {12, 12});
    killMark->addComponent<Image>()->colour = Colour{1, 0.15f, 0.1f, 1};
    killMark->setActive(false);
    fire->hitEffect = killMark;
}

// Both arms hang from the view and not from the holder, so they stay put when the holder or a gun
// moves. They start inactive, with clips that do not play by themselves; guns reach them through
// the pointers wireShared copies out of the Rig.
void addArms(Rig& rig) {
    SceneObject* thrower = child(rig.view, kGrenadeThrowerName, kArmOffset);
    auto* throwClips = thrower->addComponent<ClipPlayer>();
    throwClips->addClip(AnimationClip("throw", kGrenadeClipSeconds));
    throwClips->defaultClip = "throw";
    throwClips->playAutomatically = false;
    auto* arm = thrower->addComponent<GrenadeThrow>();
    arm->grenade = effecttemplates::thrownGrenade();
    // In the view's frame, with the arm at rest, the throw starts at (0.15, -0.1, 0.9): kArmOffset
    // plus kThrowOffset.
    arm->throwPoint = &child(*thrower, "ThrowPoint", kThrowOffset)->transform();
    thrower->setActive(false);
    rig.grenadeArm = thrower;

    SceneObject* melee = child(rig.view, kMeleeArmName, kArmOffset);
    auto* meleeClips = melee->addComponent<ClipPlayer>();
    meleeClips->addClip(AnimationClip("strike", kMeleeClipSeconds));
    meleeClips->defaultClip = "strike";
    meleeClips->playAutomatically = false;
    melee->addComponent<MeleeAttack>();
    melee->setActive(false);
    rig.meleeArm = melee;
}

// --- the weapons

struct Parts {
    SceneObject* muzzle = nullptr;
    ParticleEmitter* smoke = nullptr;
    Transform* shellPort = nullptr;
};

// Makes the children of one barrel, all moved by `offset`; `side` keeps the names apart on a gun
// with two barrels. With the default muzzle and kLeftOffset the flash and smoke sit at (-0.35,
// 0.05, 0.45) and the shell port at (-0.3, 0.08, 0.1).
Parts barrel(SceneObject& gun, const Rig& rig, const std::string& side, Vec3 offset) {
    Parts p;
    p.muzzle = flash(gun, "Muzzle" + side, rig.muzzle + offset);
    p.smoke = muzzleSmoke(gun, "MuzzleSmoke" + side, rig.muzzle + offset);
    p.shellPort = &child(gun, "ShellPort" + side, kShellPortOffset + offset)->transform();
    return p;
}

// What every gun takes from the rig, whatever its kind.
void wireShared(GunBase& gun, Rig& rig, const std::string& name) {
    SceneObject& o = gun.object();
    gun.normalposition = {};
    gun.aimposition = kAimPose;
    gun.retractPos = kRetractPose;
    gun.runposition = kRunPose;
    gun.runYrotation = -20.0f;
    gun.player = &rig.body;
    gun.rayfirer = &rig.view;
    gun.recoilCamera = &rig.view;
    // Found by name under the view, so the weapon camera has to be made before the guns; without
    // it the field is left as it was.
    if (Transform* cam = rig.view.transform().find(playerrig::kWeaponCameraName))
        gun.weaponcamera = cam->object().getComponent<Camera>();
    gun.grenadethrower = rig.grenadeArm;
    gun.meleeweapon = rig.meleeArm;
    gun.myAudioSource = quietSource(o, "Sounds");
    gun.fireAudioSource = quietSource(o, "FireSounds");
    // These clips are per weapon, as in "Shotgun reloadSound"; the zoom sounds and the spent case
    // below are the same for every gun.
    gun.readySound = soundtable::clip(name + " readySound");
    gun.reloadSound = soundtable::clip(name + " reloadSound");
    gun.emptySound = soundtable::clip(name + " emptySound");
    gun.fireSound = soundtable::clip(name + " fireSound");
    gun.zoomIn = soundtable::clip("zoomIn");
    gun.zoomOut = soundtable::clip("zoomOut");
    gun.shell = effecttemplates::spentCase();
}

// Fills the fields of GunBase itself, for guns with one barrel. The dual pistols and the Thumper
// have pairs of fields of their own, which their builders set.
void wireBarrel(GunBase& gun, const Parts& p) {
    gun.muzzle = p.muzzle;
    gun.muzzlesmoke = p.smoke;
    gun.shellPos = p.shellPort;
}

GunBase* buildShooter(SceneObject& o, Rig& rig) {
    auto* gun = o.addComponent<GenericShooter>();
    Parts p = barrel(o, rig, "", {});
    wireBarrel(*gun, p);
    gun->muzzlesmoke1 = muzzleSmoke(o, "MuzzleSmoke1", rig.muzzle);
    gun->clipShell = child(o, "Magazine", {0, -0.1f, 0.1f});
    gun->focus = rig.view.getComponent<FocusBlur>();
    // The aim picture and the peek button are single HUD objects that several guns point to, so
    // what one gun does to them shows for the others too.
    gun->Aim = rig.weaponAim;
    gun->peekAimFireButton = rig.peekButton;
    return gun;
}

GunBase* buildAkimbo(SceneObject& o, Rig& rig) {
    auto* gun = o.addComponent<AkimboShooter>();
    Parts right = barrel(o, rig, "1", {});
    // The model's muzzle counts as the right pistol's; the left one is the same place moved 0.35
    // to the left.
    Parts left = barrel(o, rig, "2", kLeftOffset);
    gun->muzzle1 = right.muzzle;
    gun->muzzlesmoke1 = right.smoke;
    gun->shellPos1 = right.shellPort;
    gun->muzzle2 = left.muzzle;
    gun->muzzlesmoke2 = left.smoke;
    gun->shellPos2 = left.shellPort;
    gun->fireAudioSource1 = quietSource(o, "FireSoundsRight");
    gun->fireAudioSource2 = quietSource(o, "FireSoundsLeft");
    return gun;
}

GunBase* buildMachineGun(SceneObject& o, Rig& rig) {
    auto* gun = o.addComponent<MachineGun>();
    wireBarrel(*gun, barrel(o, rig, "", {}));
    SceneObject* belt = child(o, "Belt", {0.05f, -0.05f, 0.1f});
    // Rounds are named from 1 but stored from 0: i = 3 makes "bullet4" in slot 3, at 0.06 along
    // the belt. The loop relies on `bullets` having kBelt slots.
    for (int i = 0; i < MachineGun::kBelt; ++i)
        gun->bullets[static_cast<size_t>(i)] = child(*belt, "bullet" + std::to_string(i + 1), {0, 0, 0.02f * i});
    gun->reload2Sound = soundtable::clip("Machine Gun reload2Sound");
    gun->Aim = rig.weaponAim;
    return gun;
}

GunBase* buildShotgun(SceneObject& o, Rig& rig) {
    auto* gun = o.addComponent<Shotgun>();
    wireBarrel(*gun, barrel(o, rig, "", {}));
    gun->pumpSound = soundtable::clip("pumpSound");
    gun->reloadonceSound = soundtable::clip("reloadonceSound");
    gun->reloadlastSound = soundtable::clip("reloadlastSound");
    gun->handshell = hidden(o, "HandShell", {0.1f, -0.1f, 0.1f});
    return gun;
}

GunBase* buildSniper(SceneObject& o, Rig& rig) {
    auto* gun = o.addComponent<Sniper>();
    wireBarrel(*gun, barrel(o, rig, "", {}));
    gun->clipShell = child(o, "Magazine", {0, -0.1f, 0.1f});
    return gun;
}

GunBase* buildCrossbow(SceneObject& o, Rig& rig) {
    auto* gun = o.addComponent<Crossbow>();
    gun->muzzle = flash(o, "Muzzle", rig.muzzle);
    gun->arrow = child(o, "LoadedBolt", {0, 0.03f, 0.3f});
    gun->lastStick = child(o, "String", {0, 0.03f, 0.1f});
    gun->projectile = effecttemplates::bolt();
    // The flash above follows the model's muzzle, while the bolt leaves from the fixed
    // kMuzzleOffset.
    gun->projectilePos = &child(o, "BoltLaunch", kMuzzleOffset)->transform();
    auto* shake = rig.view.getComponent<ScreenShake>();
    // A shake already on the view is shared with its enabled state untouched; a new one starts
    // disabled, so the view holds still until something turns it on.
    if (!shake) {
        shake = rig.view.addComponent<ScreenShake>();
        shake->setEnabled(false);
    }
    gun->cameraShake = shake;
    gun->Aim = rig.weaponAim;
    return gun;
}

GunBase* buildRocketLauncher(SceneObject& o, Rig& rig) {
    auto* gun = o.addComponent<RPG>();
    gun->muzzle = flash(o, "Muzzle", rig.muzzle);
    gun->muzzlesmoke = muzzleSmoke(o, "MuzzleSmoke", rig.muzzle);
    gun->rocket = child(o, "LoadedRocket", {0, 0, 0.35f});
    gun->projectile = effecttemplates::rocket();
    gun->projectilePos = &child(o, "RocketLaunch", kMuzzleOffset)->transform();
    return gun;
}

GunBase* buildThumper(SceneObject& o, Rig& rig) {
    auto* gun = o.addComponent<Thumper>();
    // A fifth of the dual pistols' spacing, to either side: the barrels sit 0.07 left and 0.07
    // right of the muzzle. Of the two shell ports, only the left one is handed to the gun.
    Parts left = barrel(o, rig, "Left", kLeftOffset * 0.2f);
    Parts right = barrel(o, rig, "Right", kLeftOffset * -0.2f);
    gun->muzzleLeft = left.muzzle;
    gun->muzzlesmokeleft = left.smoke;
    gun->muzzleRight = right.muzzle;
    gun->muzzlesmokeright = right.smoke;
    gun->shellPos = left.shellPort;
    gun->reload2Sound = soundtable::clip("Thumper reload2Sound");
    gun->Aim = rig.weaponAim;
    return gun;
}

// The knife needs nothing from the Rig here, but the parameter stays so that the function fits the
// builder table.
GunBase* buildKnife(SceneObject& o, Rig&) { return o.addComponent<Knife>(); }

GunBase* buildByKind(const std::string& component, SceneObject& o, Rig& rig) {
    using Builder = GunBase* (*)(SceneObject&, Rig&);
    // Every component named in kWeapons needs an entry here, because addWeapons dereferences the
    // result. The keys are compared as text, so the entries may stand in any order.
    static const std::vector<std::pair<std::string, Builder>> builders = {
        {Knife::kTypeName, buildKnife},          {GenericShooter::kTypeName, buildShooter},
        {AkimboShooter::kTypeName, buildAkimbo}, {MachineGun::kTypeName, buildMachineGun},
        {Shotgun::kTypeName, buildShotgun},      {Sniper::kTypeName, buildSniper},
        {Crossbow::kTypeName, buildCrossbow},    {RPG::kTypeName, buildRocketLauncher},
        {Thumper::kTypeName, buildThumper},
    };
    for (const auto& [kind, build] : builders)
        if (kind == component) return build(o, rig);
    return nullptr;
}

// The row's clips go on the gun's clip player; its numbers into the published fields.
void applyRow(GunBase& gun, ClipPlayer& clips, const weapontable::Row* row, const char* name) {
    // Without a row the gun keeps what its builder and wireShared set, and gets no clips from the
    // table.
    if (!row) {
        Log::error(std::string("weapons table: no row for the ") + name + "; it keeps its own values");
        return;
    }
    // Rows are found by number, so a differing name shows that the table and kWeapons have drifted
    // apart. It is only reported; the row is still applied.
    if (row->name != name)
        Log::error("weapons table: weapon " + std::to_string(row->weapon) + " is \"" + row->name +
                   "\", the rig has \"" + name + "\"");
    for (const auto& [clip, length] : row->clips) clips.addClip(AnimationClip(clip, length));
    // Fields are set from text by their published name. One that is unknown or does not take its
    // text is logged and skipped, and the rest of the row still goes in.
    for (const auto& [field, text] : row->fields) {
        const std::optional<Field> f = gun.fields().find(field);
        if (!f || !f->set(text))
            Log::error("weapons table: the " + std::string(name) + " has no field \"" + field + "\" taking '" + text +
                       "'");
    }
}

void addWeapons(Rig& rig, WeaponSelector& selector) {
    const std::vector<weapontable::Row> rows = weapontable::read();
    const viewmodels::Table models = viewmodels::read();
    selector.Weapons.clear();
    selector.WeaponsAmmo.assign(static_cast<size_t>(kWeaponCount), 0);
    selector.WeaponsAmmo[0] = kNoAmmoDisplay;
    // The steps inside depend on each other: the muzzle is placed before the builder reads it from
    // the Rig, the shared wiring follows the builder, and the table row comes last so its values
    // override both. Weapons and weaponNames grow together, in number order.
    for (int n = 0; n < kWeaponCount; ++n) {
        const Kind& kind = kWeapons[n];
        SceneObject* o = child(rig.holder, kind.name);
        auto* clips = o->addComponent<ClipPlayer>();
        clips->playAutomatically = false;
        // A missing model is logged, but the gun is still built and wired with the default muzzle,
        // so the weapon numbers stay in step.
        const viewmodels::Model* model = viewmodels::find(models, kind.name);
        if (!model) Log::error(std::string("view models: no model for the ") + kind.name);
        // The model sits `hold` from the gun's place, and its muzzle with it.
        rig.muzzle = model && model->muzzle ? *model->muzzle + models.hold : kMuzzleOffset;
        GunBase* gun = buildByKind(kind.component, *o, rig);
        // After the gun, so the model's parts can go on the children it made (the loaded bolt).
        if (model) viewmodels::build(*o, *model, models);
        wireShared(*gun, rig, kind.name);
        applyRow(*gun, *clips, weapontable::find(rows, n), kind.name);
        selector.Weapons.emplace_back(&o->transform());
        selector.weaponNames.emplace_back(kind.name);
    }
}

// --- the HUD

void addAutoFire(SceneObject& hud, Rig& rig, WeaponSelector& selector) {
    SceneObject* o = child(hud, "AutoFire");
    auto* autoFire = o->addComponent<AutoFire>();
    autoFire->cam = rig.view.getComponent<Camera>();
    autoFire->weapon_selector = &selector;
    // The crosshair comes from the HUD builder through selector.AIM, so that has to be set before
    // this runs; otherwise no image is added to the list.
    if (selector.AIM)
        if (auto* image = selector.AIM->getComponent<Image>()) autoFire->crosshair.emplace_back(image);
    SceneObject* red = uiChild(hud, "RedCrosshair", {0.5f, 0.5f}, {0, 0}, {64, 64});
    red->addComponent<Image>()->picture = Picture("red crosshair");
    red->setActive(false);
    autoFire->RedCrosshair = red;

    // The on and off buttons lie on the same spot and call the same operation; AutoFire gets a
    // pointer to each.
    SceneObject* on = uiChild(hud, "AutoFireOn", hudlayout::kRightTop, hudlayout::kAutoFire, hudlayout::kAutoFireSize);
    on->addComponent<Image>()->picture = Picture("auto fire on button");
    on->addComponent<Button>()->addListener(*autoFire, "Autofirecheck");
    SceneObject* off =
        uiChild(hud, "AutoFireOff", hudlayout::kRightTop, hudlayout::kAutoFire, hudlayout::kAutoFireSize);
    off->addComponent<Image>()->picture = Picture("auto fire off button");
    off->addComponent<Button>()->addListener(*autoFire, "Autofirecheck");
    autoFire->OnBtn = on;
    autoFire->OffBtn = off;

    SceneObject* info = uiChild(hud, "EnemyInfo", hudlayout::kTopMiddle, hudlayout::kEnemyInfo, {400, 80});
    autoFire->EnemyName = uiChild(*info, "EnemyName", {0.5f, 1}, {0, -20}, {400, 40})->addComponent<Text>();
    auto* bar = uiChild(*info, "EnemyHealth", {0.5f, 0}, {0, 10}, {360, 16})->addComponent<Image>();
    bar->colour = Colour::red();
    autoFire->EnemyHealthBar = bar;
    info->setActive(false);
    autoFire->EnemyInfo = info;
}

// The saved ownership key of each shop gun, in shop order ("" for one owned from the start).
std::vector<std::string> ownershipKeys() {
    std::vector<std::string> problems;
    const std::vector<shopcatalogue::Row> rows = shopcatalogue::read(contentfolder::path(), problems);
    for (const auto& p : problems) Log::error(p);
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    // The index is the shop's, one less than the weapon number: key 0 belongs to weapon 1. A row
    // with price 0 gives an empty key, and one with price 500 gives the row's name.
    for (const auto& row : rows) keys.push_back(row.price == 0 ? std::string() : row.name);
    return keys;
}

// The panel's buttons, one per weapon from the knife on, in rows of six; the
// panel shows those the player carries when it opens.
constexpr int kPanelColumns = 6;
constexpr float kPanelPitch = 230.0f;
constexpr Vec2 kPanelButtonSize{210, 170};
constexpr float kPanelRows[] = {150.0f, -60.0f};
// The HUD's top row (the weapons button, pause), left out of the panel's backdrop.
constexpr float kPanelTopRow = 200.0f;

// Columns are centred on the window: n = 0 gives x = 230 * (0 - 2.5) = -575 in the upper row, and
// n = 7 is column 1 of the lower row, at (-345, -60). `n` has to be below 12, the number of slots,
// or kPanelRows is read past its end.
Vec2 panelSlot(int n) {
    const float x = kPanelPitch * (static_cast<float>(n % kPanelColumns) - (kPanelColumns - 1) * 0.5f);
    return {x, kPanelRows[n / kPanelColumns]};
}

void addWeaponsPanel(SceneObject& hud, SceneObject& body, WeaponSelector& selector) {
    // This object stays active and carries SelectedGuns, while only GunsPanel below it is hidden.
    // addCombat finds it again by its name, as a child of the HUD.
    SceneObject* o = child(hud, kWeaponsPanelName);
    auto* guns = o->addComponent<SelectedGuns>();
    guns->playercontroller = body.getComponent<PlayerController>();
    guns->weaponselect = &selector;
    guns->ownershipKeys = ownershipKeys();

    SceneObject* open =
        uiChild(hud, "WeaponsButton", hudlayout::kLeftTop, hudlayout::kWeaponsButton, hudlayout::kWeaponsButtonSize);
    open->addComponent<Image>()->picture = Picture("weapons button");
    buttonicons::add(*open, "weapons button");
    open->addComponent<Button>()->addListener(*guns, "selectgun");

    // Opened over the fight, it covers the screen below the top row and takes every press
    // there: a finger meant for a weapon never lands on a HUD control beside the window. The
    // top row keeps the weapons button (which closes the panel again) and pause.
    SceneObject* panel = uiChild(*o, "GunsPanel", {0.5f, 0.5f}, {0, 0}, {0, -kPanelTopRow});
    // Moving the anchors to the parent's corners turns the size set above into a difference: {0,
    // -200} in a parent 1080 high leaves 880. The pivot at the bottom edge makes the whole cut
    // fall at the top.
    auto* below = panel->getComponent<RectTransform>();
    below->anchorMin = {0, 0};
    below->anchorMax = {1, 1};
    below->pivot = {0.5f, 0};
    panel->addComponent<ModalOverlay>()->dimBehind = false;
    panel->addComponent<Image>()->colour = Colour::black().withAlpha(0.35f);
    SceneObject* window = uiChild(*panel, "Window", {0.5f, 0.5f}, {0, 0}, {1400, 700});
    window->addComponent<Image>()->colour = Colour::black().withAlpha(0.7f);
    // Keeps panelSlot in range: 11 weapons fit the 6 by 2 slots, and a thirteenth would stop the
    // build until kPanelRows gets another row.
    static_assert(kWeaponCount <= kPanelColumns * static_cast<int>(std::size(kPanelRows)));
    for (int n = 0; n < kWeaponCount; ++n) {
        SceneObject* b =
            uiChild(*window, std::string("Gun ") + kWeapons[n].name, {0.5f, 0.5f}, panelSlot(n), kPanelButtonSize);
        b->addComponent<Image>()->picture = Picture(std::string(kWeapons[n].name) + " icon");
        // The weapon's number travels with the press, so one operation serves all these buttons;
        // gunButtons is in the same order.
        b->addComponent<Button>()->addListener(*guns, "gunselection", Value(n));
        guns->gunButtons.emplace_back(b);
    }
    SceneObject* primary = uiChild(*window, "PrimaryButton", {0.5f, 0}, {-200, 80}, {300, 90});
    primary->addComponent<Button>()->addListener(*guns, "PrimaryWeapon");
    uiChild(*primary, "Label", {0.5f, 0.5f}, {0, 0}, {300, 90})->addComponent<Text>()->text = "SHOP GUN";
    SceneObject* close = uiChild(*window, "CloseButton", {0.5f, 0}, {200, 80}, {300, 90});
    close->addComponent<Button>()->addListener(*guns, "close");
    uiChild(*close, "Label", {0.5f, 0.5f}, {0, 0}, {300, 90})->addComponent<Text>()->text = "CLOSE";
    panel->setActive(false);
    guns->gunspanel = panel;

    // The shop gun's icon on the HUD, one per shop gun; start shows the equipped one.
    for (int shop = 0; shop < kShopGuns; ++shop) {
        // Shop numbers leave out the knife, so shop gun 0 is weapon 1, and kShopGuns must stay
        // below kWeaponCount. The icons lie on top of each other in one place, which only reads
        // well with one shown at a time.
        SceneObject* icon = uiChild(*o, std::string("Primary ") + kWeapons[shop + 1].name, hudlayout::kLeftTop,
                                    hudlayout::kPrimaryIcon, hudlayout::kPrimaryIconSize);
        icon->addComponent<Image>()->picture = Picture(std::string(kWeapons[shop + 1].name) + " icon");
        guns->primaryWeapon.emplace_back(icon);
    }
}

}  // namespace

// Call this once the rest of the rig stands: it uses the body's WeaponSelector and
// PlayerController, the crosshair the HUD builder stored in the selector, and the view's cameras
// and FocusBlur. The WeaponSelector is required, as it is dereferenced below.
void addCombat(SceneObject& body, SceneObject& view, SceneObject& holder, SceneObject& hud) {
    auto* selector = body.getComponent<WeaponSelector>();
    Rig rig{body, view, holder};
    addHitResolution(rig, hud);
    addArms(rig);
    rig.weaponAim = uiChild(hud, kWeaponAimName, {0.5f, 0.5f}, {0, 0}, {200, 200});
    rig.weaponAim->addComponent<Image>()->picture = Picture("weapon aim");
    rig.weaponAim->setActive(false);
    // Shown by the guns while they are in hand: held, it tilts the gun and fires.
    rig.peekButton =
        uiChild(hud, "PeekFireButton", hudlayout::kRightCorner, hudlayout::kPeekFire, hudlayout::kButtonSize);
    rig.peekButton->addComponent<Image>()->picture = Picture("peek fire button");
    rig.peekButton->addComponent<ControlButton>()->control = controlnames::kPeekFire;
    buttonicons::add(*rig.peekButton, "peek fire button");
    rig.peekButton->setActive(false);
    addWeapons(rig, *selector);
    addAutoFire(hud, rig, *selector);
    addWeaponsPanel(hud, body, *selector);
    // Comes after addWeaponsPanel, because the panel is looked up by the name given to it there.
    body.addComponent<Pickup>()->weaponsPanel =
        hud.transform().find(kWeaponsPanelName)->object().getComponent<SelectedGuns>();
}

}  // namespace playerweapons
