#include "scenes/playerrig.h"

#include "engine/animation/animator.h"
#include "engine/audio/audioclip.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/camera.h"
#include "engine/camera/focusblur.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/charactermover.h"
#include "engine/physics/layermask.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controlbutton.h"
#include "engine/ui/controlstick.h"
#include "engine/ui/image.h"
#include "engine/ui/lookpad.h"
#include "engine/ui/rawimage.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"
#include "game/core/controlnames.h"
#include "game/player/autoaiming.h"
#include "game/player/camerarotate.h"
#include "game/player/hitdirectionarrow.h"
#include "game/player/joystickarrowanimation.h"
#include "game/player/playercontroller.h"
#include "game/player/playernames.h"
#include "game/player/playerrotate.h"
#include "game/player/touchcontrollayout.h"
#include "game/player/weaponselector.h"
#include "game/weapons/gunbase.h"
#include "scenes/buttonicons.h"
#include "scenes/figurelooks.h"
#include "scenes/hudlayout.h"
#include "scenes/playerweapons.h"
#include "scenes/sceneprops.h"
#include "scenes/soundtable.h"

using namespace engine;

namespace playerrig {

namespace {

// Designer numbers of the body.
constexpr float kFallDamage = 10.0f;
// Measured from the view camera, so the weapons follow the view as it turns and bobs.
constexpr Vec3 kWeaponHolderOffset{0.2f, -0.25f, 0.45f};
constexpr int kHitDirectionSortingOrder = 1;

SceneObject* child(SceneObject& parent, const char* name) { return createObject(name, &parent.transform()); }

// Leaves the pivot at its default, unlike menuwidgets::box, which moves it to the anchor; offsets
// can't be carried over from one helper to the other.
SceneObject* uiChild(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject* o = child(parent, name);
    auto* rect = o->addComponent<RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->setAnchoredPosition(position);
    return o;
}

// A HUD button that holds the virtual button `control` while a finger is on it; its
// picture's name is the label the player reads.
SceneObject* controlButton(SceneObject& hud, const char* name, const char* control, const char* picture, Vec2 at,
                           Vec2 size = hudlayout::kButtonSize) {
    SceneObject* o = uiChild(hud, name, hudlayout::kRightCorner, at, size);
    o->addComponent<Image>()->picture = Picture(picture);
    o->addComponent<ControlButton>()->control = control;
    buttonicons::add(*o, picture);
    return o;
}

// Gives each source a child object of its own, so one body can carry several that play
// independently.
AudioSource* quietSource(SceneObject& parent, const char* name) {
    auto* source = child(parent, name)->addComponent<AudioSource>();
    source->playOnAwake = false;
    return source;
}

// The hit-direction arrow: a chevron round the crosshair, turned by the controller toward
// the attacker. It takes no room of its own; its squares are laid out from its middle.
const Template& damageIndicatorTemplate() {
    static const Template t("DamageIndicator", [](SceneObject& root) {
        root.addComponent<RectTransform>()->sizeDelta = {0, 0};
        root.addComponent<HitDirectionArrow>();
    });
    return t;
}

struct Body {
    SceneObject* root;
    PlayerController* controller;
};

// Standing from the start, as the controller shapes it on the ground.
void addMover(Body& b) {
    // The centre is raised by half the height so that the shape stands on the body's origin: a
    // height of 2 gives a centre at 1 and a span from 0 to 2. Both numbers come from the
    // controller, so they can't drift from its own standing height.
    auto* mover = b.root->addComponent<CharacterMover>();
    mover->setHeight(b.controller->normalHeight);
    mover->setCenter({0, b.controller->normalHeight * 0.5f, 0});
}

void addSounds(Body& b) {
    PlayerController& c = *b.controller;
    c.myAudioSource = quietSource(*b.root, "Footsteps");
    c.myAudioSource2 = quietSource(*b.root, "Voice");
    c.walkloop = soundtable::clip("walkloop");
    c.runloop = soundtable::clip("runloop");
    c.crouchloop = soundtable::clip("crouchloop");
    c.climbloop = soundtable::clip("climbloop");
    c.jumpclip = soundtable::clip("jumpclip");
    c.landclip = soundtable::clip("landclip");
    c.hurtsounds = {soundtable::clip("hurtsounds 1"), soundtable::clip("hurtsounds 2"),
                    soundtable::clip("hurtsounds 3")};
}

// Head (its animator bobs the view) -> view camera -> weapon camera and weapon holder.
void addView(Body& b) {
    SceneObject* head = child(*b.root, kHeadName);
    head->addComponent<Animator>();

    SceneObject* view = child(*head, kViewCameraName);
    view->tag = Camera::kMainCameraTag;
    view->transform().setLocalPosition({0, b.controller->camerahighposition, 0});
    view->addComponent<Camera>();
    view->addComponent<CameraRotate>();
    auto* focus = view->addComponent<FocusBlur>();
    focus->setEnabled(false);

    SceneObject* weaponCamera = child(*view, kWeaponCameraName);
    weaponCamera->tag = Camera::kWeaponCameraTag;
    auto* cam = weaponCamera->addComponent<Camera>();
    cam->depth = 1;
    cam->nearClip = 0.01f;

    // The weapons go under the holder (see addCombat).
    SceneObject* holder = child(*view, kWeaponHolderName);
    holder->transform().setLocalPosition(kWeaponHolderOffset);
    holder->addComponent<Animator>();

    // The aim assistance sits beside the tilt controller, which reads it off its own object.
    auto* aim = view->addComponent<AutoAiming>();
    aim->weapons = &holder->transform();
    if (auto* yaw = b.root->getComponent<PlayerRotate>()) yaw->aim_Assist = aim;
    if (auto* weapons = b.root->getComponent<WeaponSelector>()) weapons->autoAiming = aim;

    PlayerController& c = *b.controller;
    c.mycamera = &view->transform();
    c.head = &head->transform();
    c.weaponroot = &holder->transform();
    c.focus = focus;
}

void addHealth(PlayerController& c, SceneObject& hud) {
    auto* text = uiChild(hud, "HealthText", {0, 0}, {140, 60}, {160, 60})->addComponent<Text>();
    text->text = "100";
    text->fontSize = 40;
    c.healthtext = text;

    auto* fill = uiChild(hud, "HealthBar", {0, 0}, {360, 60}, {300, 24})->addComponent<Image>();
    fill->colour = Colour::green();
    c.healthBar = fill;

    SceneObject* flash = uiChild(hud, "PainFlash", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto* painImage = flash->addComponent<RawImage>();
    painImage->picture = Picture("pain flash");
    painImage->colour = Colour::red().withAlpha(0.5f);
    flash->setActive(false);
    c.painflashtexture = painImage;

    SceneObject* arrows = uiChild(hud, kHitDirectionCanvasName, {0.5f, 0.5f}, {0, 0}, {600, 600});
    arrows->addComponent<Canvas>()->sortingOrder = kHitDirectionSortingOrder;
    c.MainCanvas = arrows;
    c.DamageIndicator = damageIndicatorTemplate();
}

// The crouch button shows the posture a press gives: "crouch" while standing,
// "stand" while crouched; the controller shows one of the pair at a time.
void addStanceIcons(PlayerController& c, SceneObject& hud) {
    SceneObject* stand = controlButton(hud, "StandIcon", controlnames::kCrouch, "crouch button", hudlayout::kCrouch);
    SceneObject* crouch = controlButton(hud, "CrouchIcon", controlnames::kCrouch, "stand button", hudlayout::kCrouch);
    crouch->setActive(false);
    c.standAttackImage = stand;
    c.crouchAttackImage = crouch;
}

// The movement stick: a finger on it pushes the move axes, the knob follows the finger and an
// arrow lights on each side it leans to.
void addStick(SceneObject& hud) {
    SceneObject* stick = uiChild(hud, "MoveStick", hudlayout::kLeftCorner, hudlayout::kStick, hudlayout::kStickSize);
    stick->addComponent<Image>()->picture = Picture("move stick");
    // Under the arrows, so a lit arrow shows over the knob pushed towards it.
    SceneObject* knob = uiChild(*stick, "StickKnob", hudlayout::kMiddle, {0, 0}, hudlayout::kStickKnobSize);
    knob->addComponent<Image>()->picture = Picture("knob");
    auto* pad = stick->addComponent<ControlStick>();
    pad->horizontal = controlnames::kHorizontal;
    pad->vertical = controlnames::kVertical;
    pad->knob = knob->getComponent<RectTransform>();
    auto* lit = stick->addComponent<JoystickArrowAnimation>();
    const float d = hudlayout::kStickArrowOffset;
    const struct {
        const char* name;
        Vec2 at;
    } places[] = {{"ArrowRight", {d, 0}}, {"ArrowLeft", {-d, 0}}, {"ArrowUp", {0, d}}, {"ArrowDown", {0, -d}}};
    for (const auto& p : places) {
        SceneObject* arrow = uiChild(*stick, p.name, hudlayout::kMiddle, p.at, hudlayout::kStickArrowSize);
        arrow->addComponent<Image>()->picture = Picture("stick arrow");
        arrow->setActive(false);
        lit->arrows.push_back(arrow);
    }
}

// Where the buttons leave the screen free, a drag looks round as the mouse does. Made first,
// so every control is drawn (and pressed) over it.
void addLookArea(SceneObject& hud) {
    const struct {
        const char* name;
        const hudlayout::Stretch& place;
    } parts[] = {{"LookArea", hudlayout::kLookMiddle}, {"LookAreaRight", hudlayout::kLookRight}};
    for (const auto& p : parts) {
        SceneObject* area = child(hud, p.name);
        hudlayout::stretch(*area, p.place);
        auto* look = area->addComponent<LookPad>();
        look->axisX = controlnames::kLookX;
        look->axisY = controlnames::kLookY;
    }
}

// The thumb buttons on the right of the screen; the movement stick on the left.
void addControls(PlayerController& c, SceneObject& hud) {
    controlButton(hud, "FireButton", controlnames::kFire, "fire button", hudlayout::kFire, hudlayout::kFireSize);
    controlButton(hud, "JumpButton", controlnames::kJump, "jump button", hudlayout::kJump);
    controlButton(hud, "HighJumpButton", controlnames::kHighJump, "high jump button", hudlayout::kHighJump);
    controlButton(hud, "ReloadButton", controlnames::kReload, "reload button", hudlayout::kReload);
    controlButton(hud, "CrouchAimButton", controlnames::kCrouchAim, "crouch aim button", hudlayout::kCrouchAim);
    controlButton(hud, "ScopeButton", controlnames::kScope, "scope button", hudlayout::kScope);
    controlButton(hud, "GrenadeButton", controlnames::kThrowGrenade, "grenade button", hudlayout::kGrenade);
    controlButton(hud, "MeleeButton", controlnames::kMelee, "melee button", hudlayout::kMelee);

    // Shown while the player goes forward, where running can start.
    SceneObject* run = controlButton(hud, "RunButton", controlnames::kRun, "run button", hudlayout::kRun);
    run->setActive(false);
    c.sprintButton = run;

    SceneObject* aim = controlButton(hud, "AimButton", controlnames::kAim, "aim button", hudlayout::kAim);
    c.AimButton = aim;

    addStick(hud);
    SceneObject* overlay = uiChild(hud, "AimOverlay", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    overlay->addComponent<Image>()->picture = Picture("aim overlay");
    overlay->setActive(false);
    c.AimEnable = overlay;
}

// The ammunition and grenade numbers, the name of the gun in hand, the
// crosshair and the switch sounds of the inventory.
void addWeaponHud(WeaponSelector& w, SceneObject& root, SceneObject& hud) {
    auto* ammo = uiChild(hud, "AmmoText", hudlayout::kRightCorner, hudlayout::kAmmoText, hudlayout::kAmmoTextSize)
                     ->addComponent<Text>();
    ammo->fontSize = 40;
    w.ammotext = ammo;
    auto* name = uiChild(hud, "GunName", hudlayout::kRightCorner, hudlayout::kGunName, hudlayout::kGunNameSize)
                     ->addComponent<Text>();
    name->fontSize = 28;
    w.weaponnametext = name;
    // Under the grenade button.
    auto* grenades =
        uiChild(hud, "GrenadeText", hudlayout::kRightCorner, hudlayout::kGrenadeText, hudlayout::kGrenadeTextSize)
            ->addComponent<Text>();
    grenades->fontSize = 28;
    w.grenadetext = grenades;
    SceneObject* crosshair = uiChild(hud, "Crosshair", {0.5f, 0.5f}, {0, 0}, {64, 64});
    crosshair->addComponent<Image>()->picture = Picture("crosshair");
    crosshair->addComponent<Animator>();  // the aim assistance drives it
    w.AIM = crosshair;
    w.myaudioSource = quietSource(root, "WeaponSwitch");
    w.myaudio = quietSource(root, "InventorySounds");
    w.switchsound = soundtable::clip("switchsound");
    w.uiswitchsound = soundtable::clip("uiswitchsound");
    w.uiswitchsound2 = soundtable::clip("uiswitchsound2");
}

void addHud(Body& b, WeaponSelector& weapons) {
    SceneObject* hud = child(*b.root, kHudName);
    hud->addComponent<Canvas>();
    addLookArea(*hud);
    addHealth(*b.controller, *hud);
    addStanceIcons(*b.controller, *hud);
    addControls(*b.controller, *hud);
    addWeaponHud(weapons, *b.root, *hud);
    // Last, so it finds every control the rig and the scene put on the HUD.
    hud->addComponent<TouchControlLayout>();
}

void buildRig(SceneObject& root) {
    // Before any character of the scene is built, so each wears its side's look.
    figurelooks::load();
    root.name = kBodyName;
    root.tag = kBodyTag;
    root.layer = kPlayerLayer;
    // The yaw first, so the walking frame of this frame follows this frame's turn.
    root.addComponent<PlayerRotate>();
    auto* weapons = root.addComponent<WeaponSelector>();
    Body b{&root, root.addComponent<PlayerController>()};
    b.controller->mask = LayerMask::defaultLayers() & ~LayerMask::layer(kPlayerLayer);
    b.controller->falldamage = kFallDamage;
    addMover(b);
    addSounds(b);
    addView(b);
    addHud(b, *weapons);
    Transform* view = root.transform().find(std::string(kHeadName) + "/" + kViewCameraName);
    Transform* holder = view->find(kWeaponHolderName);
    playerweapons::addCombat(root, view->object(), holder->object(), root.transform().find(kHudName)->object());
    sceneprops::addPlayerProps(root);
}

}  // namespace

// One template for the whole program, created on first use; each placed rig is a separate copy.
const Template& playerRigTemplate() {
    static const Template t(kBodyName, buildRig);
    return t;
}

SceneObject* placePlayerRig(Vec3 position, Quat rotation) {
    return instantiate(playerRigTemplate(), position, rotation);
}

}  // namespace playerrig
