/*
 * Exercises the editor for on-screen controls with simulated fingers, from the settings panel to
 * the saved keys and on to a gameplay HUD built from them. Touches go through the pointer router,
 * and positions are read back from a fresh UI layout, so both must use the same screen size. The
 * tests compare three things that have to agree: the preview, the saved values and the HUD.
 */
#include "game/menus/touchlayouteditor.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/objects/sceneobject.h"
#include "engine/store/store.h"
#include "engine/ui/controlbutton.h"
#include "engine/ui/hittest.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/slider.h"
#include "engine/ui/uilayout.h"
#include "game/core/savedkeys.h"
#include "scenes/playerrig.h"
#include "support/menuscene.h"

using namespace engine;
using testing_support::MenuScene;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kEditor = "MenuCanvas/TouchLayoutEditor";

// The main menu on a 1280 x 720 phone, pressed by fingers as a player presses it.
class LayoutEditor : public ::testing::Test {
protected:
    // The router gets the same size that where() and the hit test use; otherwise a finger aimed at
    // an object's middle would land elsewhere.
    LayoutEditor() {
        m.open();
        router.setScreen(kWidth, kHeight);
    }
    // Lays the whole scene out anew on every call, so the result includes moves made since the
    // last one. An object absent from the layout gives an empty rectangle.
    PixelRect where(const SceneObject& o) {
        for (const UiNode& n : layoutUi(m.g.scene(), kWidth, kHeight).nodes)
            if (n.object == &o) return n.rect;
        return {};
    }
    // A finger down at the middle of the object at `path`, moved by (dx, dy) pixels in ten
    // frames, and lifted; false when what lies there is another object.
    bool drag(const std::string& path, float dx = 0, float dy = 0) {
        SceneObject* o = m.object(path);
        if (!o) return false;
        const PixelRect r = where(*o);
        // Makes sure the finger would really reach this object, so a covered button fails the test
        // instead of being pressed through its cover.
        if (hitTest(m.g.scene(), kWidth, kHeight, r.centreX(), r.centreY()).object != o) return false;
        router.fingerDown(0, r.centreX(), r.centreY());
        for (int i = 1; i <= 10; ++i) {
            // Each position is measured from the start, not from the previous step: with dx at 900
            // the finger moves 90 pixels a frame and ends exactly 900 away. With both offsets at
            // zero this is a tap.
            router.fingerMove(0, r.centreX() + dx * i / 10, r.centreY() + dy * i / 10);
            m.g.frame();
        }
        router.fingerUp(0, r.centreX() + dx, r.centreY() + dy);
        m.g.frame();
        return true;
    }
    void openEditor() {
        ASSERT_TRUE(drag("MenuCanvas/MainMenuPanel/SettingsButton"));
        ASSERT_TRUE(drag("MenuCanvas/Settings/Window/TouchLayoutButton"));
        ASSERT_TRUE(m.shown(kEditor));
    }
    std::string preview(const char* control) { return std::string(kEditor) + "/Preview/" + control; }

    MenuScene m;
    // Declared after m, since members are built in order and this reference comes from m's engine.
    PointerRouter& router = m.g.engine().system<PointerRouter>();
};

TEST_F(LayoutEditor, TheSettingsPanelOpensAPreviewOfEveryHudControlOverIt) {
    openEditor();
    SceneObject* rig = playerrig::placePlayerRig({0, -50, 0});
    m.g.frame();
    // Every control of the HUD is in the preview with the HUD's own place and size.
    int controls = 0;
    // Looks at the direct children of the HUD and keeps the controls whose two anchors coincide,
    // meaning those with a fixed place and size. Stretched elements and the two named objects are
    // left out.
    for (Transform* t : rig->transform().find(playerrig::kHudName)->children()) {
        const auto* r = t->object().getComponent<RectTransform>();
        const bool control = isWidget(t->object()) || t->object().getComponent<ControlButton>();
        if (!r || r->anchorMin != r->anchorMax || !control || t->object().name == "CrouchIcon" ||
            t->object().name == "AutoFireOff")
            continue;
        ++controls;
        SceneObject* shown = m.object(preview(t->object().name.c_str()));
        ASSERT_NE(shown, nullptr) << t->object().name;
        const auto* p = shown->getComponent<RectTransform>();
        EXPECT_EQ(p->anchorMin, r->anchorMin) << t->object().name;
        EXPECT_EQ(p->sizeDelta, r->sizeDelta) << t->object().name;
    }
    // Fixes the number compared, so the loop can't pass by skipping everything. A new HUD control
    // of this kind has to be counted here.
    EXPECT_EQ(controls, 15);
}

TEST_F(LayoutEditor, AControlDraggedOffTheScreenIsSavedInsideItAndTheNextHudPutsItThere) {
    openEditor();
    // The fire button, dragged far past the bottom-right corner.
    ASSERT_TRUE(drag(preview("FireButton"), 900, 900));
    const RangedKey<float> x = SavedKeys::touchControlX("FireButton");
    const RangedKey<float> y = SavedKeys::touchControlY("FireButton");
    ASSERT_TRUE(x.present());
    const PixelRect shown = where(*m.object(preview("FireButton")));
    // The drag ends far outside, but the control must stop with its right and bottom edges on the
    // screen's.
    EXPECT_NEAR(shown.x + shown.width, kWidth, 0.5f) << "against the right edge";
    EXPECT_NEAR(shown.y + shown.height, kHeight, 0.5f) << "against the bottom";
    // The saved place is the control's centre as a fraction of the screen. Height is counted from
    // the bottom while the layout counts from the top: a centre at pixel 540 of 720 is saved as
    // 0.25.
    EXPECT_NEAR(x.read(), (shown.centreX()) / kWidth, 1e-3f);
    EXPECT_NEAR(y.read(), 1 - shown.centreY() / kHeight, 1e-3f);

    // A gameplay scene's HUD lays the fire button out there.
    SceneObject* rig = playerrig::placePlayerRig({0, -50, 0});
    m.g.frame();
    // This HUD is built after the drag, so it can only match the preview by reading the saved
    // place.
    const PixelRect hud = where(rig->transform().find(std::string(playerrig::kHudName) + "/FireButton")->object());
    EXPECT_NEAR(hud.centreX(), shown.centreX(), 0.5f);
    EXPECT_NEAR(hud.centreY(), shown.centreY(), 0.5f);
}

TEST_F(LayoutEditor, TheSlidersSizeAndFadeTheTappedControlAndTheMirrorAndResetAreSaved) {
    openEditor();
    ASSERT_TRUE(drag(preview("JumpButton")));  // a tap picks it
    const std::string window = std::string(kEditor) + "/Window/";
    // The sliders act on the control picked last, so the tap on the jump button has to come first.
    m.object(window + "SizeSlider")->getComponent<Slider>()->setValue(2);
    m.object(window + "OpacitySlider")->getComponent<Slider>()->setValue(0.5f);
    m.g.frame();
    EXPECT_EQ(SavedKeys::touchControlSize("JumpButton").read(), 2);
    EXPECT_EQ(SavedKeys::touchControlOpacity("JumpButton").read(), 0.5f);
    // Size 2 gives 220 by 220, twice a side of 110.
    EXPECT_EQ(m.object(preview("JumpButton"))->getComponent<RectTransform>()->sizeDelta, (Vec2{220, 220}));

    // Measured before mirroring, and used again after the reset to show that the button returned.
    const PixelRect before = where(*m.object(preview("FireButton")));
    ASSERT_TRUE(drag(window + "LeftHandedButton"));
    EXPECT_EQ(SavedKeys::LeftHanded.read(), 1);
    EXPECT_TRUE(m.shown(window + "LeftHandedButton/LeftHandedTick"));
    const PixelRect mirrored = where(*m.object(preview("FireButton")));
    // Mirroring reflects the centre across the screen's width: 1100 would become 180.
    EXPECT_NEAR(mirrored.centreX(), kWidth - before.centreX(), 0.5f);

    ASSERT_TRUE(drag(window + "ResetLayoutButton"));
    // Reset removes the saved size altogether instead of storing a default.
    EXPECT_FALSE(SavedKeys::touchControlSize("JumpButton").present());
    EXPECT_EQ(SavedKeys::LeftHanded.read(), 0);
    EXPECT_FALSE(m.shown(window + "LeftHandedButton/LeftHandedTick"));
    EXPECT_NEAR(where(*m.object(preview("FireButton"))).centreX(), before.centreX(), 0.5f);
    ASSERT_TRUE(drag(window + "DoneButton"));
    EXPECT_FALSE(m.shown(kEditor));
}

}  // namespace
