#include "game/core/touchlayout.h"

#include <gtest/gtest.h>

#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/controlbutton.h"
#include "engine/ui/image.h"
#include "game/core/savedkeys.h"
#include "support/uiscreen.h"

using namespace engine;
using testing_support::TestGame;
using testing_support::UiScreen;
using touchlayout::ControlSet;
using touchlayout::Place;

namespace {

TEST(TouchLayoutSizes, NoControlIsShorterThanTenMillimetres) {
    // 10 mm is 63 pixels at 160 dpi and 189 at 480 dpi.
    EXPECT_NEAR(touchlayout::smallestSide(160, 1), 62.99f, 0.01f);
    EXPECT_NEAR(touchlayout::smallestSide(480, 1), 188.98f, 0.01f);
    EXPECT_NEAR(touchlayout::smallestSide(480, 2), 94.49f, 0.01f) << "two pixels to a canvas unit";
    const struct {
        Vec2 size;
        float smallest;
        Vec2 drawn;
    } cases[] = {
        {{110, 110}, 63, {110, 110}},  // big enough
        {{40, 40}, 63, {63, 63}},
        {{40, 80}, 60, {60, 120}},  // grown keeping its shape
    };
    for (const auto& c : cases) {
        const Vec2 d = touchlayout::atLeast(c.size, c.smallest);
        EXPECT_NEAR(d.x, c.drawn.x, 1e-3f);
        EXPECT_NEAR(d.y, c.drawn.y, 1e-3f);
    }
}

TEST(TouchLayoutSizes, AControlOffTheScreenComesBackInside) {
    const Vec2 canvas{1920, 1080};
    const struct {
        Vec2 centre, size, inside;
    } cases[] = {
        {{0.5f, 0.5f}, {100, 100}, {0.5f, 0.5f}},
        {{1.0f, 0.0f}, {192, 108}, {0.95f, 0.05f}},  // half its size in from the corner
        {{-3.0f, 7.0f}, {192, 108}, {0.05f, 0.95f}},
        {{0.9f, 0.5f}, {3000, 100}, {0.5f, 0.5f}},  // wider than the screen: in the middle
    };
    for (const auto& c : cases) {
        const Vec2 v = touchlayout::keepInside(c.centre, c.size, canvas);
        EXPECT_NEAR(v.x, c.inside.x, 1e-4f) << c.centre.x;
        EXPECT_NEAR(v.y, c.inside.y, 1e-4f) << c.centre.y;
    }
}

// A HUD on the 1920 x 1080 screen (one canvas unit a pixel): a fire button in the bottom-right
// corner, crouch and stand shown in turn at one place, and a stretched area that is no control.
class TouchLayoutSet : public ::testing::Test {
protected:
    TouchLayoutSet() { build(); }
    void build() {
        hud = ui.place("Hud", 0, 0, 1920, 1080);
        button("FireButton", {1, 0}, {-120, 200}, {140, 140});
        button("StandIcon", {1, 0}, {-390, 185}, {110, 110});
        // Shown in turn with the stand icon: a hold button that has not been shown yet.
        SceneObject* crouch = g.scene().createObject("CrouchIcon", &hud->transform());
        crouch->setActive(false);
        auto* r = crouch->addComponent<RectTransform>();
        r->anchorMin = r->anchorMax = {1, 0};
        r->sizeDelta = {110, 110};
        r->setAnchoredPosition({-390, 185});
        crouch->addComponent<ControlButton>()->control = "Crouch";
        SceneObject* area = g.scene().createObject("LookArea", &hud->transform());
        auto* stretched = area->addComponent<RectTransform>();
        stretched->anchorMin = {0, 0};
        stretched->anchorMax = {1, 1};
        area->addComponent<Button>();
        g.frame();
    }
    Button* button(const char* name, Vec2 anchor, Vec2 at, Vec2 size) {
        SceneObject* o = g.scene().createObject(name, &hud->transform());
        auto* r = o->addComponent<RectTransform>();
        r->anchorMin = r->anchorMax = anchor;
        r->sizeDelta = size;
        r->setAnchoredPosition(at);
        o->addComponent<Image>()->colour = Colour::white().withAlpha(0.8f);
        return o->addComponent<Button>();
    }
    SceneObject& object(const char* name) { return hud->transform().find(name)->object(); }
    RectTransform& rect(const char* name) { return *object(name).getComponent<RectTransform>(); }
    const ControlSet::Control& control(const ControlSet& s, const char* name) {
        for (const auto& c : s.controls())
            if (c.name == name) return c;
        ADD_FAILURE() << name;
        return s.controls().front();
    }
    ControlSet laidOut(float dpi = 160) {
        ControlSet s;
        s.capture(*hud);
        s.apply(UiScreen::kWidth, UiScreen::kHeight, dpi);
        return s;
    }

    TestGame g;
    UiScreen ui{g};
    SceneObject* hud = nullptr;
};

TEST_F(TouchLayoutSet, ControlsAreTheFixedSizeWidgetsAndThoseInOnePlaceShareIt) {
    const ControlSet s = laidOut();
    ASSERT_EQ(s.controls().size(), 2u);
    EXPECT_EQ(s.controls()[0].name, "FireButton");
    EXPECT_EQ(s.controls()[1].name, "StandIcon");
    EXPECT_EQ(s.controls()[1].rects.size(), 2u) << "the crouch icon follows the stand icon";
    // Nothing saved: the scene's places, centres as fractions of the screen.
    const Place fire = s.place(control(s, "FireButton"));
    EXPECT_NEAR(fire.centre.x, 1800.0f / 1920, 1e-4f);
    EXPECT_NEAR(fire.centre.y, 200.0f / 1080, 1e-4f);
    EXPECT_EQ(fire.size, 1);
    EXPECT_EQ(fire.opacity, 1);
}

TEST_F(TouchLayoutSet, ThePlacesAreSavedAndRestoredByTheNextHud) {
    {
        ControlSet s = laidOut();
        s.setPlace(control(s, "StandIcon"), {{0.25f, 0.75f}, 1.5f, 0.5f});
    }
    EXPECT_FLOAT_EQ(Store::getFloat("TouchLayout.StandIcon.x"), 0.25f);
    EXPECT_FLOAT_EQ(Store::getFloat("TouchLayout.StandIcon.y"), 0.75f);
    EXPECT_FLOAT_EQ(Store::getFloat("TouchLayout.StandIcon.size"), 1.5f);
    EXPECT_FLOAT_EQ(Store::getFloat("TouchLayout.StandIcon.opacity"), 0.5f);

    // The HUD of the next scene, made afresh where the scene puts it, then laid out as saved.
    destroy(hud);
    g.frame();
    build();
    const ControlSet next = laidOut();
    for (const char* name : {"StandIcon", "CrouchIcon"}) {
        EXPECT_EQ(rect(name).anchorMin, (Vec2{0.25f, 0.75f})) << name;
        EXPECT_EQ(rect(name).sizeDelta, (Vec2{165, 165})) << name;
    }
    EXPECT_FLOAT_EQ(object("StandIcon").getComponent<Image>()->colour.a, 0.4f) << "half its own 0.8";
    // Unsaved: anchored as the scene anchors it, so it keeps to its corner on every screen shape.
    EXPECT_EQ(rect("FireButton").anchorMin, (Vec2{1, 0}));
    EXPECT_EQ(rect("FireButton").anchoredPosition(), (Vec2{-120, 200}));
}

TEST_F(TouchLayoutSet, ASavedPlaceOffTheScreenOrOutOfRangeIsBroughtBackInside) {
    // Stored by an older game or by hand: past the edges, too small, too faint.
    Store::setFloat("TouchLayout.FireButton.x", 1.0f);
    Store::setFloat("TouchLayout.FireButton.y", -2.0f);
    Store::setFloat("TouchLayout.FireButton.size", 0.01f);
    Store::setFloat("TouchLayout.FireButton.opacity", 0.0f);
    const ControlSet s = laidOut();
    const Place p = s.place(control(s, "FireButton"));
    EXPECT_EQ(p.size, 0.5f);
    EXPECT_EQ(p.opacity, 0.2f);
    const RectTransform& fire = rect("FireButton");
    // 70 units square, its centre 35 units in from the right and the bottom.
    EXPECT_EQ(fire.sizeDelta, (Vec2{70, 70}));
    EXPECT_NEAR(fire.anchorMin.x, (1920.0f - 35) / 1920, 1e-4f);
    EXPECT_NEAR(fire.anchorMin.y, 35.0f / 1080, 1e-4f);
}

TEST_F(TouchLayoutSet, TheSmallestSizeIsTenMillimetresAtTheDisplaysDensity) {
    Store::setFloat("TouchLayout.FireButton.x", 0.5f);
    Store::setFloat("TouchLayout.FireButton.y", 0.5f);
    Store::setFloat("TouchLayout.FireButton.size", 0.5f);  // 70 units asked
    const struct {
        float dpi;
        float side;
    } cases[] = {{160, 70}, {480, 188.98f}};
    for (const auto& c : cases) {
        laidOut(c.dpi);
        EXPECT_NEAR(rect("FireButton").sizeDelta.x, c.side, 0.01f) << c.dpi << " dpi";
    }
}

TEST_F(TouchLayoutSet, TheLeftHandedMirrorAndTheResetToTheScenesLayout) {
    ControlSet s = laidOut();
    s.setPlace(control(s, "StandIcon"), {{0.3f, 0.4f}, 1, 1});
    touchlayout::setLeftHanded(true);
    s.apply(UiScreen::kWidth, UiScreen::kHeight, 160);
    EXPECT_EQ(SavedKeys::LeftHanded.read(), 1);
    EXPECT_NEAR(rect("StandIcon").anchorMin.x, 0.7f, 1e-4f);
    EXPECT_EQ(rect("FireButton").anchorMin, (Vec2{0, 0})) << "the corner button goes to the left corner";
    EXPECT_EQ(rect("FireButton").anchoredPosition(), (Vec2{120, 200}));
    EXPECT_NEAR(s.place(control(s, "StandIcon")).centre.x, 0.3f, 1e-4f) << "the saved place stays right-handed";

    s.reset();
    EXPECT_FALSE(Store::hasKey("TouchLayout.StandIcon.x"));
    EXPECT_EQ(SavedKeys::LeftHanded.read(), 0);
    EXPECT_EQ(rect("StandIcon").anchorMin, (Vec2{1, 0}));
    EXPECT_EQ(rect("StandIcon").anchoredPosition(), (Vec2{-390, 185}));
    EXPECT_EQ(rect("FireButton").anchorMin, (Vec2{1, 0}));
}

}  // namespace
