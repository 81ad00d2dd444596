// The pace of the pump shotgun and the bolt-action rifle with the fire control
// held: a shot, its fire clip, the pump or bolt stroke, and only then the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/clipplayer.h"
#include "engine/time/time.h"
#include "game/weapons/shotgun.h"
#include "game/weapons/sniper.h"
#include "weaponfixture.h"

using namespace engine;
using namespace weapontest;

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST_F(WeaponTest, HeldFireShootsOncePerFireClipAndStroke) {
    const struct {
        const char* name;
        int weapon;
        float fire, stroke;
        // Seconds after the first shot at which the next four go off.
        std::vector<double> later;
    } cases[] = {
        // Fire clip 0.35 s and pump 0.55 s: a shot every 0.9 s.
        {"shotgun", kShotgun, 0.35f, 0.55f, {0.9, 1.8, 2.7, 3.6}},
        // Fire clip 0.3 s and bolt 0.9 s: a shot every 1.2 s.
        {"sniper", kSniper, 0.3f, 0.9f, {1.2, 2.4, 3.6, 4.8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GunBase& gun = draw(c.weapon);
        const std::string stroke = c.weapon == kShotgun ? gun.getComponent<::Shotgun>()->pumpAnim
                                                        : gun.getComponent<::Sniper>()->ejectshellAnim;
        gun.myanimation->addClip(AnimationClip(gun.fireAnim, c.fire));
        gun.myanimation->addClip(AnimationClip(stroke, c.stroke));
        gun.currentammo = gun.clipSize;
        const int strokesBefore = plays(gun, stroke);

        std::vector<double> shots;
        std::vector<int> strokesAtShot;
        int clip = gun.currentammo;
        g.hold("Fire1");
        for (int i = 0; i < 400 && shots.size() < 5; ++i) {
            g.frame();
            if (gun.currentammo >= clip) continue;
            ASSERT_EQ(gun.currentammo, clip - 1) << "one cartridge per shot";
            clip = gun.currentammo;
            shots.push_back(Time::time());
            strokesAtShot.push_back(plays(gun, stroke) - strokesBefore);
        }
        g.release("Fire1");
        ASSERT_EQ(shots.size(), 5u);
        for (size_t k = 1; k < shots.size(); ++k) {
            const double at = shots[k] - shots[0];
            EXPECT_GE(at, c.later[k - 1] - 1e-6) << "shot " << k + 1;
            EXPECT_LE(at, c.later[k - 1] + kFrame + 1e-6) << "shot " << k + 1;
            EXPECT_EQ(strokesAtShot[k], static_cast<int>(k)) << "the stroke of every earlier shot came first";
        }
        // Let the last shot's stroke (or the sniper's reload) end before the next gun.
        g.runFor(4.0);
    }
}

}  // namespace
