// The in-match HUD on screens of four shapes (16:9, 19.5:9, 4:3, 21:9): no two
// shown widgets that take presses overlap, nor two shown texts, with every
// banner that may show at once shown, and every control on the screen, the
// stick and the look area among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/scenes/scenedirector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hittest.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/scenelist.h"
#include "game/teammatch/spawnmanager.h"
#include "render/uireader.h"
#include "scenes/buildlist.h"
#include "support/screenshapes.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

using Screen = testing_support::ScreenShape;
using testing_support::overlap;
using testing_support::screenRect;
// A reference to the shared table of shapes, not a copy.
constexpr const auto& kScreens = testing_support::kScreenShapes;

// What may show together in a fight besides what shows at its start.
const char* const kSometimesShown[] = {"Headshot",         "Reloading",  "KillText NICE SHOT", "KillText GREAT",
                                       "KillText AWESOME", "DoubleKill", "TripleKill",         "VictoryPopUP",
                                       "WaveCompleted",    "EnemyInfo",  "RunButton"};
// The pointer pads: the movement stick and the two parts of the look area.
const char* const kPads[] = {"MoveStick", "LookArea", "LookAreaRight"};
// Panels whose entries are texts that come and go.
const char* const kTextPanels[] = {"KillfeedPanel", "LocalKillPanel"};

// The object is borrowed from the scene, so a Placed must not outlive it. The rectangle is in
// canvas units, not pixels.
struct Placed {
    const SceneObject* object;
    Rect rect;
};

// One object can be in both lists, and the lists are checked apart from each other: a text may lie
// over a control, but not over another text.
struct Widgets {
    std::vector<Placed> pressable;
    std::vector<Placed> texts;
};

bool isTextPanel(const SceneObject& o) {
    for (const char* n : kTextPanels)
        if (o.name == n) return true;
    return false;
}

// Walks the tree downward, handing each child the rectangle worked out for its parent. An inactive
// or destroyed object ends its branch. An object without a RectTransform passes its parent's
// rectangle on unchanged.
void collect(const SceneObject& o, const Rect& parent, Widgets& out) {
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    Rect r = parent;
    if (auto* rt = o.getComponent<RectTransform>()) r = render::layoutRect(*rt, parent);
    if (engine::takesPresses(o)) out.pressable.push_back({&o, r});
    // Disabled or empty texts show nothing, so they cannot clash with others.
    if (auto* t = o.getComponent<Text>(); t && t->enabled() && !t->text.empty()) out.texts.push_back({&o, r});
    // The panel's whole area stands in for its entries, so the room they may need is kept free
    // even while there are none. The return keeps the entries themselves out of both lists.
    if (isTextPanel(o)) {
        out.texts.push_back({&o, r});
        return;
    }
    for (const Transform* ch : o.transform().children()) collect(ch->object(), r, out);
}

// Lays the scene out for a screen without drawing it. Rectangles from different canvases are
// compared directly later on, which is meaningful while those canvases share a reference size.
Widgets widgetsOn(const Scene& scene, Screen s) {
    Widgets out;
    for (const Canvas* c : scene.findObjectsOfType<Canvas>()) {
        // A nested canvas is reached by the walk from its outermost one, so starting from it as
        // well would list its widgets twice.
        bool nested = false;  // drawn with the canvas it sits in
        for (const Transform* up = c->object().transform().parent(); up && !nested; up = up->parent())
            nested = up->object().getComponent<Canvas>() != nullptr;
        if (nested) continue;
        // Dividing the screen by the scale gives the root in canvas units. With a 1920 x 1080
        // reference, a 1280 x 720 screen has k = 2/3 and a root of 1920 x 1080 again.
        const float k = render::canvasScale(c->referenceSize, s.width, s.height);
        const Rect root{0, 0, static_cast<float>(s.width) / k, static_cast<float>(s.height) / k};
        for (const Transform* ch : c->object().transform().children()) collect(ch->object(), root, out);
    }
    return out;
}

// Asks in both directions, as either object may be the ancestor. Such pairs overlap by design,
// like a label on its button.
bool related(const SceneObject& a, const SceneObject& b) {
    return a.transform().isChildOf(&b.transform()) || b.transform().isChildOf(&a.transform());
}

// Starting j after i visits each pair once and never sets a widget against itself. The expectation
// does not stop the test, so one run names each clashing pair.
void expectApart(const std::vector<Placed>& list, const char* what, Screen s) {
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j) {
            const Placed& a = list[i];
            const Placed& b = list[j];
            if (related(*a.object, *b.object)) continue;
            EXPECT_FALSE(overlap(a.rect, b.rect))
                << what << " " << a.object->name << " and " << b.object->name << " at " << s.width << "x" << s.height;
        }
}

// The steps have an order: load a scene, switch on the passing banners, then measure. Layout is
// worked out afresh for each screen shape from the same loaded scene.
class HudLayout : public ::testing::Test {
protected:
    // The scenes must be registered with this game's director before one can be loaded by index.
    // The two frames let the scene's objects run before anything is measured.
    void load(int index) {
        registerScenes(g.engine().director());
        g.engine().loadSceneNow(index);
        g.runFrames(2);
    }
    // Switches on each live object whose name matches exactly. This sets the object's own flag;
    // under an inactive parent it stays hidden, and collect leaves it out.
    void showSometimesShown() {
        for (const char* name : kSometimesShown)
            for (const auto& o : g.scene().objects())
                if (!o->isDestroyed() && o->name == name) o->setActive(true);
    }
    void expectNothingOverlaps() {
        for (Screen s : kScreens) {
            const Widgets w = widgetsOn(g.scene(), s);
            // Without a lower bound an empty list would pass the overlap check, having no pairs to
            // compare.
            EXPECT_GE(w.pressable.size(), 14u) << "the HUD's controls";
            for (const char* pad : kPads)
                EXPECT_EQ(std::count_if(w.pressable.begin(), w.pressable.end(),
                                        [&](const Placed& p) { return p.object->name == pad; }),
                          1)
                    << pad << " at " << s.width << "x" << s.height;
            expectApart(w.pressable, "pressable", s);
            expectApart(w.texts, "text", s);
            const Rect screen = screenRect(s);
            for (const Placed& p : w.pressable) {
                // Edges may touch the screen's border, so a control flush with the right side
                // passes. Both rectangles have to be in canvas units.
                const Rect& r = p.rect;
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.width && r.y + r.height <= screen.height)
                    << p.object->name << " off the screen at " << s.width << "x" << s.height;
            }
        }
    }
    TestGame g{3, 30.0};
};

}  // namespace

TEST_F(HudLayout, ACampaignFightKeepsEveryControlAndTextApart) {
    load(SceneList::CampaignIndex);
    showSometimesShown();
    expectNothingOverlaps();
}

// The spawn manager is looked up after loading, because the scene has to be there first. Its
// canvas parts are switched on before the banners, so that banners inside them can show too.
TEST_F(HudLayout, ATeamMatchKeepsEveryControlAndTextApart) {
    load(SceneList::TDMIndex);
    // As after the count-down.
    for (const auto& part : engine::Shared::get<SpawnManager>()->PlayerCanvas) part->setActive(true);
    showSometimesShown();
    expectNothingOverlaps();
}
