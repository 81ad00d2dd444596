#include "game/player/touchcontrollayout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.h"
#include "engine/objects/sceneobject.h"
#include "engine/store/store.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/uilayout.h"
#include "scenes/playerrig.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// The fire button (140 canvas units square) saved in the bottom-right corner: whatever the
// screen, the HUD keeps it wholly on it, and never under 10 mm.
TEST(TouchControlLayout, TheHudFollowsTheScreenAndItsDensity) {
    TestGame g;
    Store::setFloat("TouchLayout.FireButton.x", 1.0f);
    Store::setFloat("TouchLayout.FireButton.y", 0.0f);
    auto& router = g.engine().system<PointerRouter>();
    SceneObject* rig = playerrig::placePlayerRig({0, 0, 0});
    SceneObject& fire = rig->transform().find(std::string(playerrig::kHudName) + "/FireButton")->object();
    auto rectOn = [&](int w, int h) {
        for (const UiNode& n : layoutUi(g.scene(), w, h).nodes)
            if (n.object == &fire) return n.rect;
        return PixelRect{};
    };
    const struct {
        int width, height;
        float dpi;
        float side;  // pixels
    } screens[] = {
        {1280, 720, 0, 93.3f},   // 0.67 pixels a unit; 10 mm at 160 dpi (unknown) is 63
        {1024, 768, 0, 86.3f},   // 0.62 pixels a unit
        {2340, 1080, 480, 189},  // 154 pixels would be under 10 mm at 480 dpi
    };
    for (const auto& s : screens) {
        router.setScreen(s.width, s.height);
        g.engine().system<Application>().displayDpi = s.dpi;
        g.frame();
        const PixelRect r = rectOn(s.width, s.height);
        EXPECT_NEAR(r.width, s.side, 1) << s.width << "x" << s.height;
        EXPECT_NEAR(r.x + r.width, s.width, 0.5f) << "against the right edge, " << s.width;
        EXPECT_NEAR(r.y + r.height, s.height, 0.5f) << "against the bottom, " << s.width;
    }
}

}  // namespace
