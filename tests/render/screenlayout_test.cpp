// Where the HUD and menu widgets land on screens of different aspects: the
// pieces that share a corner or a row keep apart and stay on the screen.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/scenes/scenedirector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/scrollrect.h"
#include "game/core/scenelist.h"
#include "game/menus/levelsunlock.h"
#include "render/uireader.h"
#include "scenes/buildlist.h"
#include "support/screenshapes.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

using Screen = testing_support::ScreenShape;
using testing_support::inside;
using testing_support::onScreen;
using testing_support::overlap;
using testing_support::screenRect;
// Two 16:9 screens of different size, one 4:3 and one ultra-wide of about 2.37:1, so both a change
// of scale and a change of shape are covered.
constexpr Screen kScreens[] = {{1280, 720}, {1920, 1080}, {800, 600}, {2560, 1080}};

// GoogleTest builds a new fixture for each test, so every test starts from its own game and must
// call `load` before it looks up any object.
class ScreenLayout : public ::testing::Test {
protected:
    // The scenes have to be registered before one can be loaded by index. The frame afterwards
    // lets the scene run once before anything is measured.
    void load(int index) {
        registerScenes(g.engine().director());
        g.engine().loadSceneNow(index);
        g.frame();
    }
    // By path from a canvas; hidden panels are found too.
    SceneObject& object(const std::string& canvas, const std::string& path) {
        // A missing canvas and a missing path end in the same exception, which fails the test with
        // the path in its message and lets callers take a reference without a null check.
        SceneObject* c = g.scene().find(canvas);
        Transform* t = c ? c->transform().find(path) : nullptr;
        if (!t) throw std::runtime_error("no " + canvas + "/" + path);
        return t->object();
    }
    // The two objects lie on every screen and apart from each other.
    void expectApartAndShown(SceneObject& a, SceneObject& b) {
        // The scene is loaded once and its rectangles are worked out anew for each screen, so
        // nothing is reloaded between sizes.
        for (Screen s : kScreens) {
            const Rect screen = screenRect(s);
            const Rect ra = onScreen(a, s), rb = onScreen(b, s);
            EXPECT_FALSE(overlap(ra, rb)) << a.name << " and " << b.name << " at " << s.width << "x" << s.height;
            EXPECT_TRUE(inside(ra, screen)) << a.name << " at " << s.width << "x" << s.height;
            EXPECT_TRUE(inside(rb, screen)) << b.name << " at " << s.width << "x" << s.height;
        }
    }

    TestGame g{3, 30.0};
};

}  // namespace

TEST_F(ScreenLayout, TheCampaignsLevelNumberAndKillProgressEachHaveAPlaceClearOfTheCrosshair) {
    load(SceneList::CampaignIndex);
    SceneObject& level = object("GameplayCanvas", "CampaignHud/LevelNumber");
    SceneObject& kills = object("GameplayCanvas", "CampaignHud/KillProgress");
    expectApartAndShown(level, kills);
    // The crosshair is the middle of the screen.
    for (Screen s : kScreens) {
        const Rect screen = screenRect(s);
        // A square of 200 by 200 about the centre: a screen rectangle of 1280 by 720 gives 540 to
        // 740 across and 260 to 460 in height. It uses only the width and height, so it counts on
        // the screen starting at zero.
        const Rect middle{screen.width / 2 - 100, screen.height / 2 - 100, 200, 200};
        EXPECT_FALSE(overlap(onScreen(level, s), middle)) << s.width << "x" << s.height;
        EXPECT_FALSE(overlap(onScreen(kills, s), middle)) << s.width << "x" << s.height;
    }
}

TEST_F(ScreenLayout, TheTeamMatchKillFeedKeepsClearOfThePauseButton) {
    load(SceneList::TDMIndex);
    // The button is looked up inside its PauseControls parent, while the feed hangs directly from
    // the canvas; both are measured on the screen, so their different parents do not matter.
    expectApartAndShown(object("MatchCanvas", "KillfeedPanel"), object("MatchCanvas", "PauseControls/PauseButton"));
}

TEST_F(ScreenLayout, TheLevelStripScrollsInsideAWindowThatFitsTheScreen) {
    load(SceneList::MainMenuIndex);
    SceneObject& window = object("MenuCanvas", "LevelMap/Window/Viewport");
    auto* scroll = window.getComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Asserted rather than expected, because the next line follows the pointer.
    ASSERT_NE(engine::Shared::get<LevelsUnlock>(), nullptr);
    // Compares identity, not looks: the strip that scrolls must be the very transform LevelsUnlock
    // holds as its content.
    EXPECT_EQ(scroll->content.get(), engine::Shared::get<LevelsUnlock>()->contentTransform.get());
    EXPECT_FALSE(scroll->vertical);
    for (Screen s : kScreens) {
        const Rect screen = screenRect(s);
        // Only the viewport has to fit. The content is not measured, since a strip that scrolls
        // may be longer than its window.
        EXPECT_TRUE(inside(onScreen(window, s), screen)) << s.width << "x" << s.height;
    }
}
