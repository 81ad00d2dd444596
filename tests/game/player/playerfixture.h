// The player rig standing on a wide floor, with helpers to read its parts.
#pragma once
#include <gtest/gtest.h>

#include "engine/audio/audiosource.h"
#include "engine/math/vec3.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/physics/charactermover.h"
#include "engine/time/time.h"
#include "game/player/playercontroller.h"
#include "scenes/playerrig.h"
#include "support/testgame.h"

namespace playertest {

// A solid box between two corners.
inline engine::SceneObject* box(engine::Vec3 min, engine::Vec3 max, const char* name = "Box") {
    engine::SceneObject* o = engine::createObject(name);
    o->transform().setPosition((min + max) * 0.5f);
    o->addComponent<engine::BoxCollider>()->setSize(max - min);
    return o;
}

inline constexpr engine::Vec3 kSpawn{0, 0.05f, 0};

// A game of its own; one at a time, as only one engine runs.
class PlayerWorld {
public:
    // The floor's top is at y = 0.
    explicit PlayerWorld(engine::Vec3 spawn = kSpawn) {
        box({-50, -1, -50}, {50, 0, 50}, "Floor");
        body = playerrig::placePlayerRig(spawn);
        pc = body->getComponent<PlayerController>();
    }

    engine::CharacterMover& mover() const { return *pc->controller; }
    bool grounded() const { return mover().isGrounded(); }
    engine::Vec3 position() const { return body->transform().position(); }
    float horizontalSpeed() const {
        engine::Vec3 v = mover().velocity();
        return engine::Vec3{v.x, 0, v.z}.magnitude();
    }
    engine::AudioSource& footsteps() const { return *pc->myAudioSource; }
    engine::AudioSource& voice() const { return *pc->myAudioSource2; }
    // Lands from the spawn and lets the wait for the first jump pass.
    void settle() {
        EXPECT_TRUE(g.runUntil([this] { return grounded(); }, 2.0));
        EXPECT_TRUE(g.runUntil([this] { return engine::Time::time() > pc->nextjump; }, 2.0));
    }
    void releaseAll() {
        for (const char* b : {"Jump", "Back", "Fire2", "Crouch", "CrouchAim"}) g.release(b);
        g.axis("Horizontal", 0);
        g.axis("Vertical", 0);
    }

    testing_support::TestGame g;
    engine::SceneObject* body = nullptr;
    PlayerController* pc = nullptr;
};

class PlayerFixture : public ::testing::Test, public PlayerWorld {};

}  // namespace playertest
