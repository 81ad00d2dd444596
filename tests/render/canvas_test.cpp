/*
 * Checks how a canvas tree becomes pixel rectangles, rendered pixels and press targets, and how
 * text becomes glyphs and coloured spans. The fixture holds a game with one canvas; a test hangs
 * widgets on it, then hands the scene to the reader, the hit test or the offscreen renderer.
 * Widgets are placed in canvas units with y upward, while results come back in pixels with y
 * downward from the top left. The text tests need no scene and call the font atlas or the markup
 * parser directly.
 */
#include <gtest/gtest.h>

#include "engine/objects/sceneobject.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modaloverlay.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/scrollrect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "render/fontatlas.h"
#include "render/uireader.h"
#include "rendersupport.h"
#include "support/testgame.h"

using namespace engine;
using render_support::Offscreen;
using render_support::Pixel;
using render_support::pixelAt;
using testing_support::TestGame;

namespace {

// The constructor body runs after g has been built, so each test starts from a new game whose
// scene already holds the canvas.
class RenderCanvas : public Offscreen {
protected:
    RenderCanvas() {
        canvas = g.scene().createObject("Canvas");
        canvas->addComponent<Canvas>();  // reference size 1920 x 1080
    }
    // Anchors are fractions of the parent's rectangle, and the size is added to the span between
    // them. With anchors 0 and 1 on an axis a size of 0 fills the parent; with equal anchors the
    // size is the widget's whole extent. The position is the offset from the anchor to the pivot.
    SceneObject* widget(const char* name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                        Vec2 at) {
        SceneObject* o = g.scene().createObject(name, parent);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->setAnchoredPosition(at);
        return o;
    }
    // 600 x 200 canvas units, 40 in from the top right corner.
    SceneObject* topRightPanel() {
        // Anchor and pivot both sit in the top right corner, so negative offsets move the panel
        // inward. At 1920 x 1080 it spans x 1280 to 1880 and, counted from the top, y 40 to 240.
        return widget("Panel", &canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {600, 200}, {-40, -40});
    }
    // Along the bottom edge, as wide as the screen, 100 units high.
    SceneObject* bottomBar() {
        // The width of 0 is what is added to the full span between the anchors, so the bar takes
        // its width from the canvas and only its height from the size.
        return widget("Bar", &canvas->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 0});
    }
    render::PixelRect rectOf(const render::UiList& ui, size_t index) { return ui.items.at(index).rect; }

    TestGame g;
    SceneObject* canvas = nullptr;
};

// The scale is the square root of the width ratio times the height ratio. At 1280 x 720 it is 2/3,
// so the panel's right edge lands at 1280 - 26.7 = 1253.3 and the panel is 400 pixels wide. The
// half pixel of tolerance leaves room for rounding.
TEST_F(RenderCanvas, WindowSizeMovesWidgetsAsTheirAnchorsSay) {
    topRightPanel()->addComponent<Image>();
    bottomBar()->addComponent<Image>();
    struct Case {
        int width, height;
        float scale;  // canvas units to pixels
    } cases[] = {
        {1920, 1080, 1.0f},
        {1280, 720, 2.0f / 3.0f},
        {1600, 600, 0.680414f},  // wider than the reference: sqrt(1600/1920 * 600/1080)
        {720, 1280, 0.666667f},  // upright: sqrt(720/1920 * 1280/1080)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        render::UiList ui = render::readUi(g.scene(), c.width, c.height);
        // The rectangles below are taken by index, panel first as it was created first, so a wrong
        // count has to end the test here.
        ASSERT_EQ(ui.items.size(), 2u);
        render::PixelRect panel = rectOf(ui, 0);
        // The panel keeps its corner gap and size in canvas units, against the top right.
        EXPECT_NEAR(panel.x + panel.width, static_cast<float>(c.width) - 40 * c.scale, 0.5f);
        EXPECT_NEAR(panel.y, 40 * c.scale, 0.5f);
        EXPECT_NEAR(panel.width, 600 * c.scale, 0.5f);
        EXPECT_NEAR(panel.height, 200 * c.scale, 0.5f);
        // The bar stretches to the whole width and sits on the bottom edge.
        render::PixelRect bar = rectOf(ui, 1);
        EXPECT_NEAR(bar.x, 0, 0.5f);
        EXPECT_NEAR(bar.width, static_cast<float>(c.width), 0.5f);
        EXPECT_NEAR(bar.y + bar.height, static_cast<float>(c.height), 0.5f);
        EXPECT_NEAR(bar.height, 100 * c.scale, 0.5f);
    }
}

TEST_F(RenderCanvas, HudTextPixelsAreInsideTheRectTheCanvasGivesIt) {
    OPEN_OFFSCREEN_OR_SKIP(960, 540);  // half the reference size: 1 canvas unit = 0.5 px
    SceneObject* panel = topRightPanel();
    panel->addComponent<Image>()->colour = Colour::black();
    // Anchors from corner to corner with no added size give the label exactly the panel's
    // rectangle, so text kept to its own rectangle also stays on the panel.
    SceneObject* label = widget("Label", &panel->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = label->addComponent<Text>();
    text->text = "『47』乛Vornik";
    text->fontSize = 60;
    auto f = picture(g.scene());

    // The panel covers x 640..940, y 20..120 in pixels.
    auto bright = [](Pixel p) { return p.r > 160 && p.g > 160 && p.b > 160; };
    int inside = 0, outside = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            // Half open on both axes, so the region is 300 x 100 pixels: half of the panel's 600 x
            // 200 units.
            bool in = x >= 640 && x < 940 && y >= 20 && y < 120;
            // The conditional picks the counter itself, not its value, so the increment lands in
            // one of the two.
            if (bright(pixelAt(f, x, y))) ++(in ? inside : outside);
        }
    // The lower bound shows that text was drawn at all; a picture with no text would also have no
    // bright pixel outside.
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    // Just inside the panel's corner it is the panel's black; just outside it is not.
    Pixel corner = pixelAt(f, 642, 22);
    EXPECT_LT(corner.r + corner.g + corner.b, 10) << corner;
    Pixel beside = pixelAt(f, 636, 22);
    EXPECT_GT(beside.r + beside.g + beside.b, 20) << beside;
    // Eleven characters, each its own glyph.
    EXPECT_EQ(gl->renderer().stats().glyphs, 11);
}

// Play covers x 760 to 1160 and y 490 to 590, so x 1200 misses it by 40 pixels. The strip covers x
// 0 to 300 and y 880 to 1080 in the bottom left corner.
TEST_F(RenderCanvas, APressReachesTheWidgetUnderItUnlessItsStripClipsItAway) {
    // At the reference size one canvas unit is one pixel.
    SceneObject* play =
        widget("Play", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 0});
    play->addComponent<Button>();
    SceneObject* strip = widget("Strip", &canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {300, 200}, {0, 0});
    strip->addComponent<ScrollRect>();
    SceneObject* inside = widget("Inside", &strip->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50});
    inside->addComponent<Button>();
    // Its rectangle runs from x 500 to 600, wholly right of the strip's edge at 300. The press at
    // x 550 is therefore inside the button's own rectangle, and the strip's clip is what turns it
    // away.
    SceneObject* scrolledOff = widget("Off", &strip->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {500, 50});
    scrolledOff->addComponent<Button>();
    struct Case {
        float x, y;  // pixels from the top left of a 1920 x 1080 picture
        SceneObject* reached;
    } cases[] = {
        {960, 540, play},
        {1200, 540, nullptr},        // beside the button
        {100, 1080 - 100, inside},   // in the strip
        {550, 1080 - 100, nullptr},  // a button scrolled out of its strip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(render::widgetAt(g.scene(), 1920, 1080, c.x, c.y).object, c.reached);
    }
    // The same point reached the button in the first case, so the flag alone makes the difference.
    play->getComponent<Button>()->interactable = false;
    EXPECT_EQ(render::widgetAt(g.scene(), 1920, 1080, 960, 540).object, nullptr) << "a button that cannot be pressed";
}

// The fill is a share of the 400 unit track: 0.25 x 400 = 100. At value 0 no fill item is expected
// at all, not one of zero width.
TEST_F(RenderCanvas, ASliderFillsItsTrackAsFarAsItsValue) {
    SceneObject* o = widget("Volume", &canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {400, 40}, {100, 100});
    auto* slider = o->addComponent<Slider>();
    struct Case {
        float value;
        std::vector<float> barsFromTheLeft;  // widths of the bars starting at the slider's left edge
    } cases[] = {
        {0.0f, {400}},  // the track alone
        {0.25f, {400, 100}},
        {1.0f, {400, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        slider->setValue(c.value);
        std::vector<float> bars;
        // Bars are told apart from other items by starting at the slider's left edge and being
        // thinner than its 40 units. Exact comparison of floats works because the scale is 1 at
        // this size. The track must come before the fill, as the vectors are compared in order.
        for (const auto& item : render::readUi(g.scene(), 1920, 1080).items)
            if (item.rect.x == 100 && item.rect.height < 40) bars.push_back(item.rect.width);
        EXPECT_EQ(bars, c.barsFromTheLeft);
    }
}

TEST_F(RenderCanvas, AButtonLooksLighterHoveredAndDarkerPressedAndAnOverlayDimsWhatItCovers) {
    auto* play =
        widget("Play", &canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {400, 100}, {100, 100})->addComponent<Button>();
    // Reads the scene anew on each call, so it sees the flags set just before, and returns a copy
    // of the item that outlives the temporary list.
    auto first = [&] { return render::readUi(g.scene(), 1920, 1080).items.at(0); };
    auto brightness = [](const render::UiItem& i) { return i.colour.r + i.colour.g + i.colour.b; };
    const float plain = brightness(first());
    play->hovered = true;
    EXPECT_GT(brightness(first()), plain);
    // Hovered stays true here, so this reads the button with both flags set.
    play->pressed = true;
    EXPECT_LT(brightness(first()), plain) << "pressed wins over hovered";

    SceneObject* popup = widget("Popup", &canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    auto* overlay = popup->addComponent<ModalOverlay>();
    const render::UiList ui = render::readUi(g.scene(), 1920, 1080);
    ASSERT_EQ(ui.items.size(), 2u);
    // The overlay's item comes second in the list, after the button it covers.
    const render::UiItem& dim = ui.items[1];
    EXPECT_EQ(dim.rect.width, 1920);
    EXPECT_EQ(dim.rect.height, 1080);
    EXPECT_EQ(brightness(dim), 0);
    EXPECT_GT(dim.colour.a, 0.2f);
    // Without dimming the overlay adds no item, which leaves the button's own.
    overlay->dimBehind = false;
    EXPECT_EQ(render::readUi(g.scene(), 1920, 1080).items.size(), 1u);
}

// Face 0 is the main font and face 1 the fallback. The choice is made per character: both corner
// brackets and the ideograph between them and the name take face 1, the digits and Latin letters
// face 0.
TEST(RenderText, CharactersDejaVuLacksComeFromTheFallbackFont) {
    std::string why;
    auto atlas = render::FontAtlas::create(why);
    ASSERT_TRUE(atlas) << why;
    // A machine without the fallback font fails here instead of skipping, since the faces expected
    // below depend on it.
    ASSERT_TRUE(atlas->hasFallback()) << "the Droid fallback font is not installed";
    const render::ShapedRun& run = atlas->shape("『47』乛Vornik", 32);
    ASSERT_EQ(run.glyphs.size(), 11u);
    const int expectedFace[11] = {1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(run.glyphs[i].face, expectedFace[i]) << "glyph " << i;
        EXPECT_GT(run.glyphs[i].box.width, 0) << "glyph " << i;
    }
    // Pen positions move right, glyph after glyph.
    for (size_t i = 1; i < 11; ++i) EXPECT_GT(run.glyphs[i].x, run.glyphs[i - 1].x);
}

// The control characters go, but printable ones after them stay: the escape sequence loses its
// first byte and keeps [2J, which with Ada makes 6 glyphs. Some literals are split in two because
// a hex escape would otherwise swallow the following a or d as another hex digit.
TEST(RenderText, ControlCharactersOfAStoredNameDrawNothing) {
    std::string why;
    auto atlas = render::FontAtlas::create(why);
    ASSERT_TRUE(atlas) << why;
    struct Case {
        const char* text;
        size_t glyphs;
    };
    // Escape, C0, DEL, C1 (NEL), a right-to-left override and a left-to-right isolate.
    const Case cases[] = {{"Ada", 3},
                          {"\x1b[2JAda", 6},
                          {"A\x01\x7f"
                           "da",
                           3},
                          {"Ad\xc2\x85"
                           "a",
                           3},
                          {"\xe2\x80\xae"
                           "Ada",
                           3},
                          {"Ada\xe2\x81\xa6", 3}};
    for (const Case& c : cases) EXPECT_EQ(atlas->shape(c.text, 32).glyphs.size(), c.glyphs) << c.text;
}

// Dropping the b tags leaves no seam: the text around and between them joins into one span, \" now
// <3\". The last < opens no tag, so it stays as text.
TEST(RenderText, ColourMarkUpSplitsIntoSpansAndOtherTagsAreDropped) {
    auto spans = render::parseMarkup("Team <color=red>LOSING</color> <b>now</b> <3", Colour::white());
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].text, "Team ");
    EXPECT_EQ(spans[1].text, "LOSING");
    EXPECT_EQ(spans[1].colour, Colour(1, 0, 0, 1));
    EXPECT_EQ(spans[2].text, " now <3");
    EXPECT_EQ(spans[2].colour, Colour::white());
}

}  // namespace
