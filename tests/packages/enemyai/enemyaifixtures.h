// Small arenas and test doubles of the game's side of the enemy AI package: a
// player that records the calls it gets, and a bot adapter that records its
// death reports and the attackers of the hits it is told of.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/navmesh.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/boxcollider.h"
#include "engine/physics/capsulecollider.h"
#include "packages/enemyai/characterhooks.h"
#include "packages/enemyai/playerhooks.h"

namespace enemyai_test {

// Solid scenery: a box of `size` centred at `centre`.
inline engine::SceneObject* box(const std::string& name, engine::Vec3 centre, engine::Vec3 size) {
    engine::SceneObject* o = engine::createObject(name);
    o->transform().setPosition(centre);
    o->addComponent<engine::BoxCollider>()->setSize(size);
    return o;
}

// A floor of `width` x `depth` with its top at height 0, and its mesh baked.
inline void floorOnly(float width, float depth) { box("Floor", {0, -0.5f, 0}, {width, 1, depth}); }

inline void bake() { engine::NavMesh::bake(); }

// A wall across the arena at z, from x0 to x1, 3 m high.
inline engine::SceneObject* wallAcross(float z, float x0, float x1, float thickness = 0.5f) {
    return box("Wall", {(x0 + x1) * 0.5f, 1.5f, z}, {x1 - x0, 3, thickness});
}

class PlayerStub : public engine::Component, public enemyai::PlayerDamageReceiver, public enemyai::AttackerListener {
    FPS_COMPONENT(PlayerStub)
public:
    std::vector<std::string> calls;
    float hitpoints = 1000.0f;

    void Damage(float damage) override {
        calls.push_back("Damage " + std::to_string(static_cast<int>(damage)));
        hitpoints -= damage;
    }
    void KilledBy(const std::string& killerName, int Id) override {
        calls.push_back("KilledBy " + killerName + " " + std::to_string(Id));
    }
};

// A 2 m player capsule standing at `feet`.
inline PlayerStub* player(engine::Vec3 feet) {
    engine::SceneObject* o = engine::createObject("Player");
    o->transform().setPosition(feet);
    auto* c = o->addComponent<engine::CapsuleCollider>();
    c->setRadius(0.4f);
    c->setHeight(2.0f);
    c->setCenter({0, 1, 0});
    return o->addComponent<PlayerStub>();
}

// Handles a death once, as the team-match adapter does, and counts the
// reports where a test can read them after the body is gone.
class BotAdapterStub : public engine::Component, public enemyai::DeathListener, public enemyai::HitListener {
    FPS_COMPONENT(BotAdapterStub)
public:
    struct Tally {
        int deadReports = 0;
        int deathsHandled = 0;
    };
    std::shared_ptr<Tally> tally = std::make_shared<Tally>();
    bool isDead = false;
    enemyai::AttackerRecordPtr otherInfo;
    std::vector<enemyai::HitRecord> hits;

    void Dead() override {
        ++tally->deadReports;
        if (isDead) return;
        isDead = true;
        ++tally->deathsHandled;
    }
    void hitTaken(const enemyai::HitRecord& hit) override {
        otherInfo = hit.attacker;
        hits.push_back(hit);
    }
};

struct NamedAttacker : enemyai::AttackerRecord {
    NamedAttacker(std::string n, int i) : name(std::move(n)), id(i) {}
    std::string attackerName() const override { return name; }
    int attackerId() const override { return id; }
    std::string name;
    int id;
};

// A copy of `t` at `feet` facing `yawDegrees`.
inline engine::SceneObject* spawn(const engine::Template& t, engine::Vec3 feet, float yawDegrees = 0) {
    return engine::instantiate(t, feet, engine::Quat::euler(0, yawDegrees, 0));
}

}  // namespace enemyai_test
