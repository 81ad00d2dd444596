// The autopilot in a match or a level: from what the player sees (the view,
// the HUD's numbers, the soldiers in sight, the ammunition boxes met so far)
// it picks the nearest enemy, turns onto it, fires, reloads, throws a grenade
// now and then, takes cover while reloading, fetches ammunition when short
// and walks the map when nobody is in sight.
#pragma once
#include <optional>
#include <set>
#include <string>

#include "app/autopilotaim.h"
#include "app/autopilotcontrols.h"
#include "app/autopilotmoves.h"
#include "app/autopilotsight.h"
#include "app/autopilotskill.h"
#include "engine/loop/engine.h"

namespace app {

// The numbers the HUD shows the player.
struct HudNumbers {
    std::optional<int> clip, reserve, grenades, health;
};
HudNumbers readHud(const engine::Scene& scene);

class AutopilotFighter {
public:
    AutopilotFighter(engine::Engine& eng, AutopilotControls& hands, const AutopilotSkill& skill,
                     engine::RandomSource& random)
        : eng_(eng), hands_(hands), skill_(skill), random_(random) {}

    // One look and one move before a frame of `dt` at game time `now`; false when
    // there is no player in the scene to play.
    bool step(double now, double dt);
    // A new scene: nothing of the old one is remembered.
    void reset();
    // The gun in hand has nothing left to fire, and the shop gun has not been taken up
    // for it yet: the weapons panel is worth a press.
    bool wantsShopGun() const { return dry_ && !dryGuns_.contains(gunName_); }
    // The shop gun has been asked for in place of the gun in hand.
    void shopGunAsked() { dryGuns_.insert(gunName_); }

private:
    void fight(const SeenEnemy& enemy, engine::Vec3 at, engine::Vec3 bodyForward, const View& view, double dt);
    void roam(engine::Vec3 at, engine::Vec3 bodyForward, const View& view, double dt);
    void walk(engine::Vec3 at, engine::Vec3 bodyForward);
    void lookAlong(const View& view, engine::Vec3 at, double dt);
    void lookBehind(const View& view, double dt);
    void noteHurt(const HudNumbers& hud, const View& view, bool enemyInSight);
    void manageAmmo(const HudNumbers& hud, bool enemyInSight);
    void checkStuck(engine::Vec3 at);
    float fightingDistance() const;

    engine::Engine& eng_;
    AutopilotControls& hands_;
    const AutopilotSkill& skill_;
    engine::RandomSource& random_;
    AutopilotSight sight_;
    AutopilotAim aim_;
    AutopilotMoves moves_;

    double now_ = 0;
    engine::Ref<engine::SceneObject> target_;
    double targetSeen_ = 0;      // when the current target came into sight
    double lastSeenEnemy_ = -1;  // when any enemy was last in sight
    std::optional<engine::Vec3> lastEnemyEye_;
    double nextPlan_ = 0;
    double nextGrenade_ = 0;
    double lastGrenade_ = -100;
    double nextReload_ = 0;
    double nextStrafe_ = 0;
    float strafe_ = 1;
    double stuckSince_ = 0;
    engine::Vec3 stuckAt_{};
    int largestClip_ = 0;
    std::string gunName_;
    std::optional<int> lastHealth_;
    double hurtUnseenAt_ = -100;  // when a hit came from nobody in sight
    float lookBackYaw_ = 0;
    bool fetching_ = false;
    bool dry_ = false;
    std::set<std::string> dryGuns_;  // guns left dry for the shop gun
    bool inCover_ = false;
    float scan_ = 0;
};

}  // namespace app
