// The game's own scenes drawn offscreen: the main menu and a campaign fight.
// Expected places come from the scene (the engine's layout of the widgets,
// the camera's projection of the characters), not from the renderer.
#include <gtest/gtest.h>

#include <set>

#include "engine/camera/camera.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/charactermover.h"
#include "engine/ui/canvas.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/core/crossscenestate.h"
#include "packages/enemyai/characterai.h"
#include "render/uireader.h"
#include "render/worldreader.h"
#include "rendersupport.h"
#include "scenes/buildlist.h"
#include "support/testgame.h"

using namespace engine;
using render_support::Offscreen;
using render_support::Pixel;
using render_support::pixelAt;
using testing_support::TestGame;

namespace {

// Half the canvases' reference size: one canvas unit is half a pixel.
constexpr int kWidth = 960;
constexpr int kHeight = 540;
// pixelsOf converts by this factor alone, so it has to change together with the picture size: 540
// pixels stand for 1080 canvas units.
constexpr float kUnitsToPixels = 0.5f;

// Loads real scenes by name, lets them play for a while and offers ways to find a widget's place
// and to judge the pixels there.
class RenderScenes : public Offscreen {
protected:
    // The scenes must be registered with the director before one can be loaded by name. The game
    // then runs for `seconds`, so the picture shows a scene in progress and not its first moment.
    void load(const std::string& name, double seconds) {
        registerScenes(g.engine().director());
        g.engine().loadSceneNow(name);
        g.runFor(seconds);
    }
    // Matches the whole text exactly and gives the first hit, or null when no Text says it.
    Text* textSaying(const std::string& s) {
        for (Text* t : g.scene().findObjectsOfType<Text>())
            if (t->text == s) return t;
        return nullptr;
    }
    // Where the engine's own layout puts a widget, in pixels from the top left.
    static render::PixelRect pixelsOf(const RectTransform& rt) {
        // Canvas y counts up from the bottom and names the lower edge, so the top in pixels is
        // what remains above the widget: at a height of 1080 units, y = 100 and height 50 give
        // (1080 - 100 - 50) * 0.5 = 465.
        Rect r = rt.canvasRect();
        return {r.x * kUnitsToPixels, (Canvas::kDefaultReferenceSize.y - r.y - r.height) * kUnitsToPixels,
                r.width * kUnitsToPixels, r.height * kUnitsToPixels};
    }
    // Counts near-white pixels, those with all three channels above 200, which is how lettering is
    // told from a coloured ground. The rectangle must lie inside the picture, because pixelAt does
    // no bounds check.
    static int brightPixelsIn(const ScreenFrame& f, const render::PixelRect& r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                Pixel p = pixelAt(f, x, y);
                n += p.r > 200 && p.g > 200 && p.b > 200;
            }
        return n;
    }
    // Packs each pixel into one integer, so the size of the set is the number of different
    // colours; a blank picture gives 1.
    static size_t distinctColours(const ScreenFrame& f) {
        std::set<int> seen;
        for (size_t i = 0; i + 2 < f.rgb.size(); i += 3)
            seen.insert((f.rgb[i] << 16) | (f.rgb[i + 1] << 8) | f.rgb[i + 2]);
        return seen.size();
    }

    TestGame g{3, 30.0};
};

TEST_F(RenderScenes, TheMainMenuShowsItsButtonLabelsWhereTheCanvasPutsThem) {
    OPEN_OFFSCREEN_OR_SKIP(kWidth, kHeight);
    load("MainMenu", 1.0);
    auto f = picture(g.scene(), g.engine().time().time);
    EXPECT_GT(distinctColours(f), 50u) << "a blank picture";
    int labels = 0;
    for (const char* label : {"PLAY", "SHOP", "SETTINGS"}) {
        Text* t = textSaying(label);
        // A label missing from the scene is passed over; the count after the loop fails the test
        // if none was found.
        if (!t) continue;
        ++labels;
        auto* rt = t->getComponent<RectTransform>();
        ASSERT_NE(rt, nullptr) << label;
        render::PixelRect where = pixelsOf(*rt);
        EXPECT_GT(brightPixelsIn(f, where), 20) << label << " at " << where.x << "," << where.y;
    }
    EXPECT_GT(labels, 0) << "none of the main page's labels is in the scene";
}

TEST_F(RenderScenes, ACampaignFrameHasSkyFloorSoldiersAndTheHealthWhereTheyBelong) {
    OPEN_OFFSCREEN_OR_SKIP(kWidth, kHeight);
    // This state is shared between scenes, so both flags are cleared before loading, lest an
    // earlier fight's outcome carry over into this one.
    CrossSceneState::current().playerDied = false;
    CrossSceneState::current().levelComplete = false;
    load("FpsGamePlay", 1.0);
    // Play on until a soldier of the other side is in view where the HUD leaves the world uncovered.
    auto torsoOf = [](enemyai::CharacterAI* ai) {
        // 1.18 m is the torso of a 2 m soldier, scaled to this one's height: a mover 1.8 m high
        // gives 1.062 m.
        return ai->transform().position() + Vec3{0, 1.18f * ai->getComponent<CharacterMover>()->height() / 2.0f, 0};
    };
    // Tells whether a world point can be judged by its pixel, and leaves that pixel in x and y.
    // The point must project into the picture and lie outside the rectangle of each UI item,
    // whether or not the item paints that spot.
    auto uncovered = [&](const render::CameraView& view, const render::UiList& ui, Vec3 world, float& x, float& y) {
        if (!render::projectToPixel(view, world, kWidth, kHeight, x, y)) return false;
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
        // The distance is measured along the line of sight, so points behind the eye or less than
        // 1 m in front of it are refused.
        if (dot(world - view.eye, view.rotation * Vec3::forward()) < 1) return false;
        for (const auto& item : ui.items)
            if (item.rect.contains(x, y)) return false;
        return true;
    };
    // Gathered anew at each call, since the soldiers in the scene may change while the fight runs.
    auto enemies = [&] {
        std::vector<enemyai::CharacterAI*> out;
        for (auto* ai : g.scene().findObjectsOfType<enemyai::CharacterAI>())
            if (ai->faction != enemyai::CharacterAI::kPlayerFaction) out.push_back(ai);
        return out;
    };
    // The condition uses the reader and the UI list directly, so nothing is drawn while waiting;
    // the test stops here if no soldier comes into view within the 40 seconds allowed.
    ASSERT_TRUE(g.runUntil(
        [&] {
            render::WorldReader reader;
            // The cast comes before the division: 960 / 540 in integers would give an aspect of 1.
            render::WorldList w = reader.read(g.scene(), static_cast<float>(kWidth) / kHeight, 0);
            render::UiList ui = render::readUi(g.scene(), kWidth, kHeight);
            float x = 0, y = 0;
            for (auto* ai : enemies())
                if (w.camera.valid && uncovered(w.camera, ui, torsoOf(ai), x, y)) return true;
            return false;
        },
        40.0));
    // The game does not advance between the condition above and this picture, so the soldier it
    // found is still in view.
    auto f = picture(g.scene(), g.engine().time().time);
    EXPECT_GT(distinctColours(f), 50u) << "a blank picture";
    // A reference to the world the renderer drew last, so it matches `f` as long as nothing more
    // is drawn.
    const render::CameraView& view = gl->renderer().lastWorld().camera;
    ASSERT_TRUE(view.valid);

    auto seen = [&](Vec3 world, Pixel& out) {
        float x = 0, y = 0;
        if (!uncovered(view, gl->renderer().lastUi(), world, x, y)) return false;
        out = pixelAt(f, static_cast<int>(x), static_cast<int>(y));
        return true;
    };
    Vec3 eye = view.eye;
    Vec3 ahead = view.rotation * Vec3::forward();
    // Dropping the vertical part makes the two points below independent of whether the player
    // looks up or down.
    Vec3 flatAhead = Vec3{ahead.x, 0, ahead.z}.normalized();
    Pixel sky, floor;
    // The sky point is 100 m ahead and 60 m above the eye, about 31 degrees up; the floor point is
    // 4 m ahead at height 0.
    ASSERT_TRUE(seen(eye + flatAhead * 100 + Vec3{0, 60, 0}, sky));
    ASSERT_TRUE(seen(Vec3{eye.x, 0, eye.z} + flatAhead * 4, floor));
    EXPECT_GT(sky.b, sky.r + 30) << "sky " << sky;
    EXPECT_LT(floor.b, sky.b - 30) << "floor " << floor;

    // The enemies' torsos, where the HUD leaves them in view, show their side's red.
    int looked = 0;
    // Soldiers out of view or behind the HUD are skipped, so the count is needed: without it the
    // loop could pass having checked nobody.
    for (auto* ai : enemies()) {
        Pixel p;
        if (!seen(torsoOf(ai), p)) continue;
        ++looked;
        EXPECT_GT(p.r, p.b + 40) << "soldier at " << ai->transform().position() << ": " << p;
    }
    EXPECT_GT(looked, 0) << "no soldier in view";

    // The health reads on the HUD where the canvas lays it out.
    SceneObject* health = g.scene().find("HealthText");
    ASSERT_NE(health, nullptr);
    EXPECT_FALSE(health->getComponent<Text>()->text.empty());
    EXPECT_GT(brightPixelsIn(f, pixelsOf(*health->getComponent<RectTransform>())), 20);
}

}  // namespace
