// Automatic fire and the crosshair's enemy detection, on the HUD. Every frame
// it looks down the centre of the view: over an enemy the crosshair turns red
// and plays its detect animation, the enemy's name and health show and, while
// automatic fire is switched on, `fire` is raised; the weapons treat it as a
// held fire button. The switch is saved under "AutoFire".
#pragma once
#include <optional>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/physics/raycasthit.h"
#include "engine/sequences/sequence.h"
#include "game/player/weaponselector.h"

namespace engine {
class Camera;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class AutoFire : public engine::Component {
    FPS_COMPONENT(AutoFire)
public:
    AutoFire();
    static const engine::FieldTable& publishedFields();

    void start() override;
    void update() override;

    // The HUD switch: saves the state it leaves and turns automatic fire the other way.
    void Autofirecheck();
    // Ends the detect state: the crosshair turns white again after its off animation.
    engine::Sequence CrosshairDisable();


    // This frame's centre-ray hit. Its pointers hold only for the frame it was
    // cast in (a destroyed object is freed at frame end).
    std::optional<engine::RaycastHit> hit;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::SceneObject> RedCrosshair;
    bool auto_Fire = true;
    // Read by the weapons as a held fire button.
    bool fire = false;
    // The switch's two faces: OnBtn while automatic fire is on, OffBtn while off.
    engine::Ref<engine::SceneObject> OnBtn;
    engine::Ref<engine::SceneObject> OffBtn;
    // Its AIM object carries the crosshair's animator.
    engine::Ref<WeaponSelector> weapon_selector;
    // The crosshair parts that are tinted.
    std::vector<engine::Ref<engine::Image>> crosshair;
    engine::Ref<engine::Text> EnemyName;
    engine::Ref<engine::Image> EnemyHealthBar;
    engine::Ref<engine::SceneObject> EnemyInfo;
    // The detect state is shown.
    bool temp = false;

private:
    std::optional<engine::RaycastHit> castCentreRay() const;
    // True when the hit is on an enemy: then the panel and crosshair show it.
    bool showEnemy(const engine::RaycastHit& at);
    void detect();
    void leaveDetect();
    void showSwitch();
    void triggerCrosshair(const char* trigger) const;

    // What `hit` struck, held safely past the frame for the published field.
    engine::Ref<engine::SceneObject> hitObject_;
};
