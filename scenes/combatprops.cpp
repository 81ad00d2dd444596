/*
 * Builds the scene objects for launched projectiles and for pickups, with numbers from the
 * gameplay and weapon tables. The launcher path checks each configured kind in launcherNumbers,
 * turns it into a ProjectileKind and adds it to the one ProjectileParticles component. The pickups
 * share dress, which makes the trigger box and the look, and differ in the layer or the component
 * added on top. ammoSupply works out the reserve per weapon, and placeAmmoSpot copies the result
 * into a template, so one supply can serve many spots.
 */
#include "scenes/combatprops.h"

#include <string>
#include <vector>

#include "engine/camera/particleemitter.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/reflection/textvalue.h"
#include "game/player/grenadepickup.h"
#include "game/player/pickuprespawn.h"
#include "game/player/triggerclip.h"
#include "game/weapons/projectileparticles.h"
#include "scenes/contenttable.h"
#include "scenes/effecttemplates.h"
#include "scenes/looks.h"
#include "scenes/playerrig.h"
#include "scenes/weapontable.h"

using namespace engine;

namespace combatprops {

namespace {

// Local to the view, or to the player when no view is found; both launch points use it.
constexpr Vec3 kMuzzleOffset{0.2f, -0.1f, 0.8f};
constexpr Vec3 kPickupSize{0.6f, 0.6f, 0.6f};
// Pickups float at waist height, where the walking body meets them.
constexpr float kPickupHeight = 0.8f;

// The launcher's designer numbers: "projectiles" of content/gameplay.json, else these.
struct ProjectilePlan {
    std::string name;
    float min, max;  // launch force range
    int pellets;     // 0: one projectile
};
struct LauncherNumbers {
    // Launched copies fall out of the world over time; this keeps the scene small.
    float lifetime = 6.0f;
    std::vector<ProjectilePlan> kinds{{"Grenade", 300.0f, 500.0f, 0}, {"Shell", 800.0f, 1200.0f, 6}};
};

// Every pellet is a body of the physics world: a launch of thousands would stall the frame.
constexpr int kMostPellets = 32;

// A kind that does not make sense is reported and left out; a list with no
// good kind keeps the built-in ones.
LauncherNumbers launcherNumbers() {
    LauncherNumbers n;
    const ContentTable table = ContentTable::named("gameplay").at("projectiles");
    // number only checks the kind of value, so a zero or negative lifetime has to be caught here.
    const float lifetime = table.number("lifetime", n.lifetime);
    if (lifetime > 0.0f) n.lifetime = lifetime;
    else table.report("lifetime should be above 0; the built-in " + formatFloat(n.lifetime) + " is used");
    if (!table.has("kinds")) return n;
    // Good rows gather in a list of their own, so they replace the built-in kinds rather than add
    // to them.
    std::vector<ProjectilePlan> kinds;
    for (const ContentTable& row : table.list("kinds")) {
        // The -1 defaults make a missing min or max fail the check below, since 0 is a valid
        // force. A missing pellet count means a single projectile.
        ProjectilePlan plan{row.text("name", ""), row.number("min", -1.0f), row.number("max", -1.0f),
                            row.integer("pellets", 0)};
        if (plan.name.empty() || plan.min < 0.0f || plan.max < plan.min || plan.pellets < 0) {
            row.report("a projectile kind needs a name, 0 <= min <= max and pellets of 0 or more; it is left out");
            continue;
        }
        // Too many pellets only lowers the count and keeps the kind: 100 becomes 32.
        if (plan.pellets > kMostPellets) {
            row.report("pellets " + std::to_string(plan.pellets) + " is more than the " + std::to_string(kMostPellets) +
                       " a launch throws; " + std::to_string(kMostPellets) + " are used");
            plan.pellets = kMostPellets;
        }
        kinds.push_back(std::move(plan));
    }
    if (kinds.empty()) table.report("kinds holds no usable projectile kind; the built-in kinds are used");
    else n.kinds = std::move(kinds);
    return n;
}

// The pellet count alone decides the shotgun behaviour: the built-in "Shell" with 6 turns it on,
// "Grenade" with 0 leaves it off.
ProjectileKind projectileKind(const ProjectilePlan& plan, float lifetime) {
    ProjectileKind k;
    k.name = plan.name;
    k.bombPrefab = effecttemplates::launchedProjectile(plan.name, lifetime);
    k.min = plan.min;
    k.max = plan.max;
    k.shotgunBehavior = plan.pellets > 0;
    k.shotgunPellets = plan.pellets;
    return k;
}

// The pickup's body: a glowing box the walking body walks into.
void dress(SceneObject& o, int layer, Colour colour) {
    o.layer = layer;
    auto* box = o.addComponent<BoxCollider>();
    box->setSize(kPickupSize);
    box->setTrigger(true);
    o.addComponent<ParticleEmitter>()->play();
    looks::shape(o, ShapeKind::Box, kPickupSize, colour, {}, true);
}

constexpr Colour kPickupColour{0.9f, 0.75f, 0.2f, 1.0f};
// Ammunition that comes back looks apart from the one-off pickups.
constexpr Colour kAmmoSpotColour{0.3f, 0.85f, 0.35f, 1.0f};

SceneObject* volume(Scene& scene, const char* name, int layer, Vec3 at) {
    SceneObject* o = scene.createObject(name);
    o->transform().setPosition(at + Vec3{0, kPickupHeight, 0});
    dress(*o, layer, kPickupColour);
    return o;
}

// The row holds its fields as texts, so the number is parsed here. Without a readable clipSize the
// result is 0, which becomes that weapon's amount in the supply.
int clipSizeOf(const weapontable::Row& row) {
    for (const auto& [field, text] : row.fields)
        if (field == "clipSize") {
            if (const auto n = parseInt(text)) return *n;
        }
    return 0;
}

}  // namespace

void placeProjectileLauncher(Scene& scene, SceneObject& player) {
    auto* launcher = scene.createObject("ProjectileParticles")->addComponent<ProjectileParticles>();
    // The rig's head and camera must exist before this call: the path is looked up once, and when
    // it is not found both launch points hang on the player's own transform.
    Transform* view = player.transform().find(std::string(playerrig::kHeadName) + "/" + playerrig::kViewCameraName);
    Transform* mount = view ? view : &player.transform();
    SceneObject* muzzle = scene.createObject("ProjectileSpawnLocator", mount);
    muzzle->transform().setLocalPosition(kMuzzleOffset);
    SceneObject* pellets = scene.createObject("ProjectileShotgunLocator", mount);
    pellets->transform().setLocalPosition(kMuzzleOffset);
    launcher->spawnLocator = &muzzle->transform();
    launcher->shotgunLocator = &pellets->transform();
    const LauncherNumbers numbers = launcherNumbers();
    for (const ProjectilePlan& plan : numbers.kinds)
        launcher->bombList.push_back(projectileKind(plan, numbers.lifetime));
}

SceneObject* placeWeaponPickup(Scene& scene, const char* name, int layer, Vec3 at) {
    return volume(scene, name, layer, at);
}

SceneObject* placeAmmoPickup(Scene& scene, const char* name, int weaponNumber, int ammo, Vec3 at) {
    // Layer 0 here and for grenades: what these pickups hold comes from the component added next,
    // while a weapon pickup is told by its layer.
    SceneObject* o = volume(scene, name, 0, at);
    auto* clip = o->addComponent<TriggerClip>();
    clip->weaponNumber = weaponNumber;
    clip->ammo = ammo;
    return o;
}

SceneObject* placeGrenadePickup(Scene& scene, const char* name, Vec3 at) {
    SceneObject* o = volume(scene, name, 0, at);
    o->addComponent<GrenadePickup>();
    return o;
}

// Fills a vector indexed by weapon number. Numbers that no row uses stay at 0, and a later row for
// the same weapon replaces the earlier amount.
AmmoSupply ammoSupply() {
    AmmoSupply supply;
    const ContentTable table = ContentTable::named("gameplay").at("ammoSpots");
    int clips = table.integer("clips", 2);
    if (clips < 1) {
        table.report("clips should be 1 or more; the built-in 2 is used");
        clips = 2;
    }
    const float respawn = table.number("respawn", supply.respawnSeconds);
    if (respawn > 0.0f) supply.respawnSeconds = respawn;
    else
        table.report("respawn should be above 0 seconds; the built-in " + formatFloat(supply.respawnSeconds) +
                     " is used");
    for (const weapontable::Row& row : weapontable::read()) {
        // A negative number has no slot, and the cast to size_t below would turn it into a huge
        // index.
        if (row.weapon < 0) continue;
        // Grows only when needed: weapon 4 on an empty vector makes five slots, with 0 to 3 at
        // zero until their own rows come.
        if (static_cast<int>(supply.ammoByWeapon.size()) <= row.weapon)
            supply.ammoByWeapon.resize(static_cast<size_t>(row.weapon) + 1, 0);
        // With 2 clips and a clip size of 30 the weapon gets 60.
        supply.ammoByWeapon[static_cast<size_t>(row.weapon)] = clips * clipSizeOf(row);
    }
    return supply;
}

SceneObject* placeAmmoSpot(Scene& scene, const std::string& name, Vec3 at, const AmmoSupply& supply) {
    // The spot itself carries only its position and PickupRespawn; the trigger box, the look and
    // the clip belong to the object the template builds.
    SceneObject* spot = scene.createObject(name);
    spot->transform().setPosition(at + Vec3{0, kPickupHeight, 0});
    auto* respawn = spot->addComponent<PickupRespawn>();
    respawn->respawnSeconds = supply.respawnSeconds;
    // The amounts are captured by value, because the template can run long after the caller's
    // supply is gone.
    respawn->pickup = Template(name + " Ammo", [byWeapon = supply.ammoByWeapon](SceneObject& root) {
        dress(root, 0, kAmmoSpotColour);
        auto* clip = root.addComponent<TriggerClip>();
        // No single weapon is fixed when the spot is placed, so the clip gets the whole list of
        // amounts instead of one `ammo` number.
        clip->weaponNumber = TriggerClip::kWeaponInHand;
        clip->ammoByWeapon = byWeapon;
    });
    return spot;
}

}  // namespace combatprops
