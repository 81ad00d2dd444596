/*
 * Checks the campaign level map on a small hand-built scene: a button template, a content list, a
 * scrolling strip and a loading panel, wired into LevelsUnlock before its first frame. That frame
 * reads the stored unlock, creates the buttons and positions the strip, so the key and the
 * references must be in place by then. Levels are indexed from 0 throughout, while their labels
 * count from 1. The helpers read a button's state from its children by position, which ties them
 * to the template's creation order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/loop/sharedinstances.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/objects/transform.h"
#include "engine/scenes/scenedirector.h"
#include "engine/ui/button.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/core/scenelist.h"
#include "game/menus/levelsunlock.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// The button as the menu scene lays it out: the lock shows, the marks do not.
Template levelButtonTemplate() {
    // Creation order is the contract here: Current, Lock and Open become children 0, 1 and 2, and
    // Label becomes child 3 with the Text as its own child 0. Reordering these lines breaks the
    // index constants and the label check.
    return Template("LevelButton", [](SceneObject& root) {
        root.addComponent<Button>();
        createObject("Current", &root.transform())->setActive(false);
        createObject("Lock", &root.transform());
        createObject("Open", &root.transform())->setActive(false);
        SceneObject* label = createObject("Label", &root.transform());
        createObject("Text", &label->transform())->addComponent<Text>();
    });
}

// The game sits in an optional so that one test can call build() repeatedly. Each call ends the
// previous game and reassigns all the pointers below, which would otherwise refer to objects of
// the ended game.
class LevelSelect : public ::testing::Test {
protected:
    // A fresh game with the campaign scene in its build list; the map builds
    // in its first frame from the stored "LevelUnlock" (none: absent).
    void build(std::optional<int> storedUnlock) {
        g.emplace();
        g->engine().director().add(SceneList::CampaignIndex, "FpsGamePlay", [](Scene&) {});
        if (storedUnlock) SavedKeys::LevelUnlock.write(*storedUnlock);
        content = createObject("Content");
        strip = createObject("Strip")->addComponent<RectTransform>();
        // Unusual x and z values make the reset visible: the map must overwrite both and keep y,
        // so an unscrolled strip ends at 0, 40, 0.
        strip->transform().setLocalPosition({250, 40, 7});
        loading = createObject("Loading");
        loading->setActive(false);
        map = createObject("LevelMap")->addComponent<LevelsUnlock>();
        // The map's references are filled before the frame below, because that frame is when it
        // builds.
        map->levelButton = levelButtonTemplate();
        map->scrollViewContent = &content->transform();
        map->contentTransform = strip;
        map->loadingPanel = loading;
        g->frame();
    }

    // A level button: child 0 the current mark, 1 the lock, 2 the open mark.
    static constexpr int kCurrent = 0;
    static constexpr int kLock = 1;
    static constexpr int kOpenMark = 2;
    SceneObject* button(int i) const { return map->LevelButtonArray.at(static_cast<size_t>(i)).get(); }
    bool part(int i, int child) const { return button(i)->transform().child(child)->object().activeSelf(); }
    bool open(int i) const { return button(i)->getComponent<Button>()->interactable; }
    bool current(int i) const { return part(i, kCurrent); }
    std::vector<int> currentButtons() const {
        std::vector<int> out;
        for (int i = 0; i < map->buttonCount; ++i)
            if (current(i)) out.push_back(i);
        return out;
    }
    // The last open level; every level after it is locked.
    void expectOpenThrough(int last) const {
        // With last at 9, levels 0 to 8 carry the open mark, 9 carries the current mark instead,
        // and 10 onwards carry the lock. The ASSERT checks leave this helper at the first
        // mismatch, so one error does not produce hundreds.
        for (int i = 0; i < map->buttonCount; ++i) {
            const bool shouldOpen = i <= last;
            ASSERT_EQ(open(i), shouldOpen) << "level " << i + 1;
            ASSERT_EQ(part(i, kLock), !shouldOpen) << "level " << i + 1;
            ASSERT_EQ(part(i, kOpenMark), shouldOpen && i != last) << "level " << i + 1;
        }
        EXPECT_EQ(currentButtons(), std::vector<int>{last});
    }
    Vec3 stripPosition() const { return strip->transform().localPosition(); }

    std::optional<TestGame> g;
    SceneObject* content = nullptr;
    RectTransform* strip = nullptr;
    SceneObject* loading = nullptr;
    LevelsUnlock* map = nullptr;
};

}  // namespace

TEST_F(LevelSelect, FirstRunOpensOnlyLevelOne) {
    build(std::nullopt);
    EXPECT_EQ(engine::Shared::get<LevelsUnlock>(), map);
    // Fatal, because the helpers and samples below index up to button 498.
    ASSERT_EQ(map->buttonCount, 499);
    // The scene made no room in the list: it grows to one entry per level.
    ASSERT_EQ(map->LevelButtonArray.size(), 499u);
    EXPECT_EQ(content->transform().childCount(), 499);
    for (int i : {0, 1, 498}) {
        EXPECT_TRUE(button(i)->transform().isChildOf(&content->transform()));
        EXPECT_EQ(button(i)->transform().child(3)->child(0)->object().getComponent<Text>()->text,
                  std::to_string(i + 1));
    }
    expectOpenThrough(0);
    EXPECT_EQ(map->levelUnlock, 0);
    EXPECT_EQ(stripPosition(), (Vec3{0, 40, 0}));
    // A locked level's button does nothing.
    EXPECT_FALSE(button(1)->getComponent<Button>()->click());
    EXPECT_FALSE(SavedKeys::CurrentLevel.present());
    EXPECT_EQ(g->log().errorCount(), 0);
}

TEST_F(LevelSelect, UnlockedLevelsOpenAndScrollTheStripByTens) {
    struct Case {
        int stored;
        int current;
        float x;
    };
    // The strip moves 1800 for every ten levels, counted from 1: index 8 is level 9 and stays at
    // 0, index 9 is level 10 and gives -1800, index 19 gives -3600. A stored 499 would be a
    // fiftieth step, but the level is held at 498 first, so the strip stops at 49 steps.
    for (const Case& c : std::vector<Case>{{8, 8, 0},
                                           {9, 9, -1800},
                                           {18, 18, -1800},
                                           {19, 19, -3600},
                                           {498, 498, -1800 * 49},
                                           // Past the last level (all completed): all open, the last is current.
                                           {499, 498, -1800 * 49},
                                           {10000, 498, -1800 * 49}}) {
        SCOPED_TRACE("LevelUnlock " + std::to_string(c.stored));
        build(c.stored);
        expectOpenThrough(c.current);
        // Only the displayed level is held within the map; the field keeps the stored number as it
        // was.
        EXPECT_EQ(map->levelUnlock, c.stored);
        EXPECT_EQ(stripPosition(), (Vec3{c.x, 40, 0}));
        EXPECT_EQ(g->log().errorCount(), 0);
    }
}

TEST_F(LevelSelect, AStoredLevelBelowZeroOpensLevelOne) {
    build(-3);
    expectOpenThrough(0);
    EXPECT_EQ(stripPosition(), (Vec3{0, 40, 0}));
    EXPECT_TRUE(g->log().contains("LevelUnlock -3"));
}

TEST_F(LevelSelect, PickingALevelStoresItAndLoadsTheCampaignFourSecondsLater) {
    build(9);
    // The starting scene is remembered so that the checks can tell waiting from loading.
    const int startIndex = Scenes::activeIndex();
    ASSERT_TRUE(button(4)->getComponent<Button>()->click());  // level 5
    EXPECT_EQ(SavedKeys::CurrentLevel.read(), 4);
    EXPECT_EQ(map->levelNumber, 4);
    EXPECT_EQ(currentButtons(), std::vector<int>{4});
    EXPECT_EQ(g->log().lines().back().text, "4");
    EXPECT_TRUE(loading->activeSelf());

    // 3.9 seconds and then 0.2 more bracket the four-second delay.
    g->runFor(3.9);
    EXPECT_EQ(Scenes::activeIndex(), startIndex);
    g->runFor(0.2);
    EXPECT_EQ(Scenes::activeIndex(), SceneList::CampaignIndex);
    EXPECT_EQ(g->log().errorCount(), 0);
}

TEST_F(LevelSelect, ALevelOutsideTheMapIsRefused) {
    build(9);
    const int startIndex = Scenes::activeIndex();
    // The nearest indexes outside the valid range of 0 to 498, one on each side.
    for (int index : {-1, 499}) {
        map->LevelNumber(index);
        EXPECT_TRUE(g->log().contains("no level " + std::to_string(index)));
    }
    EXPECT_FALSE(SavedKeys::CurrentLevel.present());
    EXPECT_EQ(currentButtons(), std::vector<int>{9});
    EXPECT_FALSE(loading->activeSelf());
    // Five seconds is longer than the delay of an accepted pick, so a load started by mistake
    // would have happened by now.
    g->runFor(5);
    EXPECT_EQ(Scenes::activeIndex(), startIndex);
}

TEST_F(LevelSelect, WithoutAButtonTemplateTheMapIsEmptyAndSaysSo) {
    // Does not use build(), which would supply the template whose absence is being tested.
    g.emplace();
    map = createObject("LevelMap")->addComponent<LevelsUnlock>();
    g->frame();
    EXPECT_TRUE(g->log().contains("no levelButton template"));
    EXPECT_TRUE(map->LevelButtonArray.empty());
}
