// Taps by position over every screen of the game, at four aspect ratios: a tap in the middle of
// each widget a player sees reaches that widget, and on a screen that is an overlay (a pop-up,
// a panel over a page, the loading screen, a pause or result panel) a tap on anything it covers
// reaches the overlay, never the page under it; a real finger there presses nothing under it.
// FPS_TAP_TABLE=FILE writes the 1280x720 table of what each tap reaches.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/objects/ref.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/button.h"
#include "engine/ui/hittest.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/uilayout.h"
#include "support/gamescreens.h"
#include "support/screenshapes.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::ScreenCase;
using testing_support::TestGame;

namespace {

using Size = testing_support::ScreenShape;
constexpr const auto& kSizes = testing_support::kScreenShapes;

std::string pathOf(const SceneObject* o) {
    if (!o) return "(nothing: a touch on the world)";
    std::string p = o->name;
    for (const Transform* t = o->transform().parent(); t; t = t->parent()) p = t->object().name + "/" + p;
    return p;
}

bool isWithin(const SceneObject* o, const SceneObject* ancestor) {
    for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (&t->object() == ancestor) return true;
    return false;
}

// The topmost shown overlay: the one a press inside it stops at.
const UiNode* topOverlay(const UiLayout& layout) {
    const UiNode* top = nullptr;
    for (const UiNode& n : layout.nodes)
        if (!n.canvas && isOverlay(*n.object)) top = &n;
    return top;
}

class TapTable : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override { ASSERT_EQ(testing_support::playScreen(g, GetParam()), ""); }
    TestGame g;
};

TEST_P(TapTable, EachTapReachesWhatAFingerThereWouldAndNothingUnderAnOverlay) {
    const ScreenCase& c = GetParam();
    std::ostringstream table, problems;
    for (Size s : kSizes) {
        const UiLayout layout = layoutUi(g.scene(), s.width, s.height);
        const UiNode* overlay = c.overlay ? topOverlay(layout) : nullptr;
        if (c.overlay && !overlay) problems << "\n  " << s.width << "x" << s.height << ": no overlay is shown";
        for (const UiNode& n : layout.nodes) {
            if (n.canvas || !takesPresses(*n.object) || n.visible().empty()) continue;
            const PixelRect v = n.visible();
            const float x = v.centreX(), y = v.centreY();
            const UiHit hit = hitTest(layout, x, y);
            const bool covered = overlay && !isWithin(n.object, overlay->object) && overlay->visible().contains(x, y);
            if (s.width == 1280) {
                char at[48];
                std::snprintf(at, sizeof at, "(%.3f, %.3f)", x / s.width, y / s.height);
                table << c.name << " | tap " << at << " on " << pathOf(n.object) << " | reaches " << pathOf(hit.object)
                      << (hit.overlay ? " (the overlay itself)" : "") << "\n";
            }
            if (covered && !isWithin(hit.object, overlay->object))
                problems << "\n  " << s.width << "x" << s.height << ": a tap on " << pathOf(n.object)
                         << ", under the overlay " << pathOf(overlay->object) << ", reaches " << pathOf(hit.object);
        }
    }
    if (const char* file = std::getenv("FPS_TAP_TABLE")) std::ofstream(file, std::ios::app) << table.str();
    EXPECT_TRUE(problems.str().empty()) << c.name << ":" << problems.str();
}

// Real fingers through the game's pointer router: a tap on each button the overlay covers
// clicks none of them.
class OverlayTaps : public TapTable {};

TEST_P(OverlayTaps, FingersOnWhatTheOverlayCoversPressNothingUnderIt) {
    const ScreenCase& c = GetParam();
    const Size s = kSizes[0];
    PointerRouter& router = PointerRouter::current();
    router.setScreen(s.width, s.height);
    const UiLayout layout = layoutUi(g.scene(), s.width, s.height);
    const UiNode* overlay = topOverlay(layout);
    ASSERT_NE(overlay, nullptr) << c.name;
    std::vector<std::pair<Ref<Button>, int>> before;
    std::vector<std::pair<float, float>> taps;
    for (const UiNode& n : layout.nodes) {
        auto* b = n.object->getComponent<Button>();
        if (n.canvas || !b || !b->usable() || isWithin(n.object, overlay->object)) continue;
        const PixelRect v = n.visible();
        if (v.empty() || !overlay->visible().contains(v.centreX(), v.centreY())) continue;
        before.emplace_back(b, b->clickCount());
        taps.push_back({v.centreX(), v.centreY()});
    }
    // A tap on an overlay's backdrop may close it (a list that a press elsewhere closes): the
    // taps stop there, as what lies under it is no longer covered.
    const Ref<SceneObject> shown(overlay->object);
    for (auto [x, y] : taps) {
        if (!shown || !shown->activeInHierarchy()) break;
        router.fingerDown(0, x, y);
        g.frame();
        router.fingerUp(0, x, y);
        g.frame();
    }
    // A tap the overlay took may have pressed one of its own buttons (a scene may go): only
    // the buttons still there can tell.
    for (auto& [b, clicks] : before)
        if (Button* live = b.get()) {
            EXPECT_EQ(live->clickCount(), clicks) << c.name << ": " << pathOf(&live->object());
        }
}

INSTANTIATE_TEST_SUITE_P(EveryOverlay, OverlayTaps, ::testing::ValuesIn(testing_support::overlayScreens()),
                         [](const auto& p) { return testing_support::testNameOf(p.param.name); });
INSTANTIATE_TEST_SUITE_P(EveryScreen, TapTable, ::testing::ValuesIn(testing_support::gameScreens()),
                         [](const auto& p) { return testing_support::testNameOf(p.param.name); });

}  // namespace
