/*
 * Builds single widgets in a TestGame and drives them through their public calls, checking the
 * resulting values and which listeners were called. The value widgets clamp or cut their input
 * before they store it, and the slider and dropdown notify only when the stored value differs from
 * before. Button tests cover listeners that are removed, added or failing during a click. The rest
 * check a fade against unscaled time and the layout of nested rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/inputfield.h"
#include "engine/ui/rawimage.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/slider.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// Puts the widget on an object of its own in the test's scene, so that a test can start from one
// line.
template <class W>
W* widget(TestGame& g, const std::string& name = "widget") {
    return g.scene().createObject(name)->addComponent<W>();
}

// A scene script with an operation a button can be bound to by name.
class Counter : public Component {
    FPS_COMPONENT(Counter)
public:
    int total = 0;
    Counter() {
        // Registered by name in the constructor, so the operation is there as soon as the
        // component is and a button can bind to "Add" with a stored argument.
        operation("Add", [this](const Value& v) { total += v.asInt(); });
    }
};

}  // namespace

TEST(UiSlider, ChangeEventFiresOnANewValueOnly) {
    TestGame g;
    auto* s = widget<Slider>(g);
    s->setRange(0, 10);
    std::vector<float> seen;
    s->addListener([&](float v) { seen.push_back(v); });
    struct Step {
        float set;
        float expectValue;
        size_t expectEvents;
    };
    // expectEvents is the running total, not the count per step. The last two rows show that the
    // comparison comes after clamping: 25 becomes 10 and fires, then 11 also becomes 10 and is no
    // change.
    const Step steps[] = {
        {4.0f, 4.0f, 1},    // a change
        {4.0f, 4.0f, 1},    // the same value: no event
        {25.0f, 10.0f, 2},  // clamped to max
        {11.0f, 10.0f, 2},  // clamps to the value it already has
    };
    for (const Step& st : steps) {
        s->setValue(st.set);
        EXPECT_FLOAT_EQ(s->value(), st.expectValue);
        EXPECT_EQ(seen.size(), st.expectEvents);
    }
    // Moves the value to 2 without an event, so the total stays at two.
    s->setValueWithoutNotify(2.0f);
    EXPECT_EQ(seen.size(), 2u);
    // A scene value set by name goes through the same path as a drag.
    ASSERT_TRUE(s->fields().find("value")->set("7"));
    // The text "7" was parsed and differs from the silent 2, so the listener is called.
    EXPECT_EQ(seen.back(), 7.0f);
}

TEST(UiButton, RemoveAllListenersLeavesAButtonThatDoesNothing) {
    TestGame g;
    auto* b = widget<Button>(g);
    auto* counter = widget<Counter>(g, "menu");
    int direct = 0;
    b->addListener([&] { ++direct; });
    // This binds by name with a fixed argument: a click runs the counter's "Add" with 5, next to
    // the plain callback above.
    b->addListener(*counter, "Add", Value(5));
    EXPECT_TRUE(b->click());
    EXPECT_EQ(direct, 1);
    EXPECT_EQ(counter->total, 5);

    b->removeAllListeners();
    // The click still counts as accepted with no listeners left; the result tells whether the
    // button was usable, not whether anything ran.
    EXPECT_TRUE(b->click());
    EXPECT_EQ(direct, 1);
    EXPECT_EQ(counter->total, 5);
}

TEST(UiButton, ClickReachesListenersOnlyWhenUsable) {
    TestGame g;
    auto* b = widget<Button>(g);
    int clicks = 0;
    b->addListener([&] { ++clicks; });
    struct Case {
        const char* what;
        bool interactable, active, enabled, expectClick;
    };
    // Each row after the first switches off exactly one of the three conditions, so each is shown
    // to block the click by itself.
    const Case cases[] = {{"usable", true, true, true, true},
                          {"not interactable", false, true, true, false},
                          {"hidden", true, false, true, false},
                          {"disabled", true, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three flags are set for every row, so nothing carries over from the row before.
        b->interactable = c.interactable;
        b->object().setActive(c.active);
        b->setEnabled(c.enabled);
        // The listener stays attached across rows and clicks keeps growing, so each row looks at
        // the difference.
        int before = clicks;
        EXPECT_EQ(b->click(), c.expectClick);
        EXPECT_EQ(clicks - before, c.expectClick ? 1 : 0);
    }
}

// The yes button of a dialog removes its own listeners while it is being
// clicked; the others of that click must not run, nor may the list break.
TEST(UiButton, ListenersMayChangeTheListWhileCalled) {
    TestGame g;
    auto* b = widget<Button>(g);
    std::vector<std::string> calls;
    // The listener goes on using its captures after it has removed itself, so the button has to
    // keep it alive until the call returns.
    b->addListener([&] {
        calls.push_back("first");
        b->removeAllListeners();
        b->addListener([&] { calls.push_back("added"); });
    });
    b->addListener([&] { calls.push_back("second"); });
    b->click();
    // "second" was removed before its turn came, and "added" joined too late for this click; it
    // runs on the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    b->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(UiButton, FailingListenerIsLoggedAndTheRestRun) {
    TestGame g;
    auto* b = widget<Button>(g);
    bool second = false;
    // The exception must stop at the button: it becomes one logged error and the next listener
    // still gets its call.
    b->addListener([] { throw MissingReference("yes"); });
    b->addListener([&] { second = true; });
    b->click();
    EXPECT_TRUE(second);
    EXPECT_EQ(g.log().errorCount(), 1);
}

TEST(UiRawImage, AlphaFadeFollowsUnscaledTimeAndZeroIsImmediate) {
    TestGame g;
    auto* img = widget<RawImage>(g, "painflash");
    // With a duration of zero the alpha is set within the call, and no fade is left running.
    img->fadeAlpha(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(img->fadeAlphaValue(), 0.0f);
    EXPECT_FALSE(img->fading());

    img->fadeAlpha(1.0f, 1.0f);
    Time::setTimeScale(0);  // the fade goes on while the game is frozen
    g.runFor(0.5);
    // Half of a one-second fade from 0 to 1, reached with the time scale at zero.
    EXPECT_NEAR(img->fadeAlphaValue(), 0.5f, 1e-4f);
    g.runFor(0.5);
    EXPECT_FLOAT_EQ(img->fadeAlphaValue(), 1.0f);
    // The colour's own alpha and the fade are separate factors: 0.5 times a fade of 1 gives a
    // visible 0.5.
    img->colour = Colour(1, 0, 0, 0.5f);
    EXPECT_FLOAT_EQ(img->visibleAlpha(), 0.5f);
}

TEST(UiInputField, CharacterLimitCountsCharactersNotBytes) {
    struct Case {
        std::string text;
        int limit;
        std::string expect;
    };
    // In the second row the five characters kept take 11 bytes in UTF-8, and the "Ü" of the third
    // takes two, so a cut by bytes would split them. A limit of 0 means no limit.
    const Case cases[] = {{"Vornik", 3, "Vor"},
                          {"『47』乛Vornik", 5, "『47』乛"},
                          {"Ünal", 1, "Ü"},
                          {"abc", 0, "abc"},
                          {"ab", 5, "ab"}};
    for (const Case& c : cases) EXPECT_EQ(InputField::cut(c.text, c.limit), c.expect) << c.text;

    TestGame g;
    auto* f = widget<InputField>(g);
    std::vector<std::string> ended;
    f->addEndEditListener([&](const std::string& t) { ended.push_back(t); });
    f->setCharacterLimit(4);
    // Typing cuts the text to the limit first and then ends the edit, so the listener gets "Play"
    // and not the full input.
    EXPECT_TRUE(f->type("Player One"));
    EXPECT_EQ(f->text(), "Play");
    EXPECT_EQ(ended, (std::vector<std::string>{"Play"}));
}

TEST(UiDropdown, ValueIsClampedAndFiresOnChange) {
    TestGame g;
    auto* d = widget<Dropdown>(g);
    std::vector<int> events;
    d->addListener([&](int v) { events.push_back(v); });
    // With no options there is nothing to select: the value stays 0 and no event fires, as the
    // list at the end confirms.
    d->setValue(3);  // no options yet
    EXPECT_EQ(d->value(), 0);
    d->addOption("English");
    d->addOption("Urdu");
    // Clamped to the last index, 1. Setting 1 again afterwards is no change and adds no event.
    d->setValue(5);
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(d->captionText(), "Urdu");
    d->setValue(1);
    EXPECT_EQ(events, (std::vector<int>{1}));  // the new index, once
}

TEST(UiRectTransform, CanvasRectFollowsAnchorsPivotAndParent) {
    TestGame g;
    SceneObject* root = g.scene().createObject("canvas");
    root->addComponent<Canvas>()->referenceSize = {1000, 500};
    SceneObject* panel = g.scene().createObject("panel", &root->transform());
    auto* pr = panel->addComponent<RectTransform>();
    pr->anchorMin = {0, 0};
    pr->anchorMax = {1, 1};
    // The anchors span the whole 1000 by 500 canvas and sizeDelta is added to that span, which
    // gives 900 by 400.
    pr->sizeDelta = {-100, -100};  // 50 units of margin all round
    SceneObject* bar = g.scene().createObject("bar", &panel->transform());
    auto* br = bar->addComponent<RectTransform>();
    // Equal anchors make a single point, so sizeDelta is the bar's full size here.
    br->anchorMin = br->anchorMax = {0, 1};  // top left of the panel
    br->pivot = {0, 1};
    br->sizeDelta = {200, 20};
    br->setAnchoredPosition({10, -10});

    EXPECT_EQ(pr->canvasRect(), (Rect{50, 50, 900, 400}));
    // The panel's top left corner is at (50, 450), with y pointing up. Adding (10, -10) puts the
    // bar's pivot, its own top left, at (60, 440); taking off the height of 20 gives the lower
    // edge, 420.
    EXPECT_EQ(br->canvasRect(), (Rect{60, 420, 200, 20}));
    EXPECT_FLOAT_EQ(bar->transform().localPosition().x, 10.0f);
}
