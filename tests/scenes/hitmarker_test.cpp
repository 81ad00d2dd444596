#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/image.h"
#include "engine/ui/uilayout.h"
#include "game/core/gameevents.h"
#include "game/player/hitmarker.h"
#include "scenes/playerrig.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The marker's ticks as they are laid out and drawn now.
struct Seen {
    float farthest = 0;  // pixels from the middle of the screen to the farthest square's middle
    float size = 0;      // the largest square's side, pixels
    float alpha = 0;     // the most opaque square's alpha
    Colour colour;       // of that square
};

Seen ticks(const Scene& scene) {
    Seen s;
    for (const UiNode& n : layoutUi(scene, kWidth, kHeight).nodes) {
        if (n.object->name.rfind("Tick ", 0) != 0) continue;
        const auto* image = n.object->getComponent<Image>();
        const float dx = n.rect.x + n.rect.width / 2 - kWidth / 2.0f;
        const float dy = n.rect.y + n.rect.height / 2 - kHeight / 2.0f;
        s.farthest = std::max(s.farthest, std::sqrt(dx * dx + dy * dy));
        s.size = std::max(s.size, n.rect.width);
        if (image->visibleAlpha() > s.alpha) {
            s.alpha = image->visibleAlpha();
            s.colour = image->colour;
        }
    }
    return s;
}

struct Rigged {
    TestGame g;
    SceneObject* body = nullptr;
    Rigged() {
        body = playerrig::placePlayerRig({0, 0, 0});
        g.runFrames(2);
    }
    SceneObject& part() { return *body; }
    void hit() { GameEvents::current().enemyHit.raise(EnemyHit{part()}); }
    void kill(bool head) { GameEvents::current().enemyKilled.raise(EnemyKill{part(), head, 1, true}); }
};

}  // namespace

TEST(HitMarker, HiddenUntilAShotLandsThenFlashesAndFades) {
    Rigged r;
    EXPECT_LT(ticks(r.g.scene()).alpha, 0.01f) << "nothing shows before a hit";
    r.hit();
    r.g.frame();
    const Seen hit = ticks(r.g.scene());
    EXPECT_GT(hit.alpha, 0.5f);
    EXPECT_GT(hit.farthest, 10);
    // A hit marker, not a sight: it is gone well within a second.
    r.g.runFor(0.5);
    EXPECT_LT(ticks(r.g.scene()).alpha, 0.01f);
}

TEST(HitMarker, AKillShowsStrongerThanAHitAndAHeadShotStrongerStill) {
    struct Case {
        const char* what;
        bool kill, head;
    };
    const Case cases[] = {{"a hit", false, false}, {"a kill", true, false}, {"a head shot", true, true}};
    Seen before;
    for (const Case& c : cases) {
        Rigged r;
        // What the fire raises: every hit on the flesh, then the kill if it was one.
        r.hit();
        if (c.kill) r.kill(c.head);
        r.g.frame();
        const Seen now = ticks(r.g.scene());
        EXPECT_GT(now.alpha, 0.5f) << c.what;
        if (c.kill) {
            EXPECT_GT(now.colour.r, now.colour.g + 0.5f) << c.what << " shows red";
            EXPECT_GT(now.farthest, before.farthest) << c.what << " spreads wider";
            EXPECT_GT(now.size, before.size) << c.what << " draws bigger";
        } else {
            EXPECT_GT(std::min({now.colour.r, now.colour.g, now.colour.b}), 0.8f) << c.what << " shows white";
        }
        before = now;
    }
}

TEST(HitMarker, AHitJustAfterAKillDoesNotCutTheKillShort) {
    Rigged r;
    r.kill(false);
    r.g.frame();
    const Seen kill = ticks(r.g.scene());
    r.hit();
    r.g.runFor(0.3);
    const Seen after = ticks(r.g.scene());
    EXPECT_EQ(after.farthest, kill.farthest);
    EXPECT_GT(after.colour.r, after.colour.g + 0.5f);
    EXPECT_GT(after.alpha, 0.2f);
}
