/*
 * Builds the campaign's level buttons from one template, opens those the saved progress allows,
 * scrolls to the highest and loads the campaign when one is pressed. start() depends on its order:
 * the count is capped before the buttons are built, and they must exist before they are opened.
 * Indices are zero-based throughout, and the labels alone add one. A press comes back as a named
 * operation carrying the button's index, which LevelNumber() saves before the delayed load begins.
 */
#include "game/menus/levelsunlock.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/math/saturating.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/transform.h"
#include "engine/scenes/scenedirector.h"
#include "engine/ui/button.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/core/scenelist.h"
#include "game/core/sceneloads.h"
#include "game/core/showobject.h"
#include "game/menus/childobject.h"

using namespace engine;

namespace {

// The constructor registers the operation under this name and each button's listener asks for it,
// so both must use the same string.
constexpr const char* kPickOperation = "LevelNumber";

// The button's own label, or null when the copy lacks that part of the layout.
Text* labelOf(SceneObject* b) {
    SceneObject* label = childOf(childOf(b, LevelsUnlock::kLabelChild), 0);
    return label ? label->getComponent<Text>() : nullptr;
}

}  // namespace

const engine::FieldTable& LevelsUnlock::publishedFields() {
    using C = LevelsUnlock;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<LevelsUnlock>()},
        FPS_FIELD(C, levelButton),
        FPS_FIELD(C, scrollViewContent),
        {"ButtonInstaintitateCount", &C::buttonCount},
        FPS_FIELD(C, LevelButtonArray),
        FPS_FIELD(C, levelUnlock),
        FPS_FIELD(C, loadingPanel),
        FPS_FIELD(C, levelNumber),
        FPS_FIELD(C, valueToAdd),
        {"_contentTransform", &C::contentTransform},
        FPS_FIELD(C, buttonSpacing),
    });
    return table;
}

LevelsUnlock::LevelsUnlock() {
    operation(kPickOperation, [this](const Value& v) { LevelNumber(v.asInt()); });
}

void LevelsUnlock::start() {
    engine::Shared::set(this);
    // The campaign has kLevelCount levels; a button past the last would open no
    // level, and millions of them would never finish building.
    if (buttonCount > kLevelCount) {
        Log::error("LevelsUnlock: ButtonInstaintitateCount " + std::to_string(buttonCount) + " is more than the " +
                   std::to_string(kLevelCount) + " levels of the campaign; " + std::to_string(kLevelCount) +
                   " buttons are made");
        buttonCount = kLevelCount;
    }
    // Offered after the cap, so the length given out is never above kLevelCount.
    CampaignLength::offeredBy(*this, buttonCount);
    buildButtons();
    // levelUnlock keeps the stored value as read; the corrections below apply to the local copy
    // and are not saved. With 20 buttons a stored 20 is treated as 19, and a stored -3 as 0.
    levelUnlock = SavedKeys::LevelUnlock.read();
    int highest = levelUnlock;
    if (highest < 0) {
        Log::error("LevelsUnlock: stored LevelUnlock " + std::to_string(highest) + " is below 0; level 1 is open");
        highest = 0;
    }
    // After the last level is completed the stored value is one past the last
    // button: every level stays open and the last one is current.
    highest = std::min(highest, buttonCount - 1);
    if (highest < 0) return;  // no levels at all
    openUpTo(highest);
    scrollTo(highest);
}

void LevelsUnlock::buildButtons() {
    if (!levelButton) {
        Log::error("LevelsUnlock: no levelButton template; the level map has no buttons");
        return;
    }
    if (!scrollViewContent) Log::error("LevelsUnlock: no scrollViewContent; the level buttons stay at the scene root");
    // A negative count builds nothing, and it would become a huge size in the resize below.
    const int count = std::max(buttonCount, 0);
    // The scene may have made room for fewer buttons than there are levels.
    if (static_cast<int>(LevelButtonArray.size()) < count) LevelButtonArray.resize(static_cast<size_t>(count));
    // The copies share one template and so lack the same parts; one report stands for them all.
    bool layoutReported = false;
    for (int i = 0; i < count; ++i) {
        SceneObject* b = instantiate(levelButton);
        auto* press = b->getComponent<Button>();
        Text* label = labelOf(b);
        if ((!press || !label || !childOf(b, kOpenMarkChild)) && !layoutReported) {
            Log::error(
                "LevelsUnlock: levelButton lacks a Button, its marks or its label text; those parts are skipped");
            layoutReported = true;
        }
        if (label) label->text = std::to_string(i + 1);
        if (press) {
            // The index is bound here, so a press on the button labelled 4 calls LevelNumber(3).
            press->addListener(*this, kPickOperation, i);
            // Buttons start locked, and openUpTo() then enables those the player has reached.
            press->interactable = false;
        }
        // Keeps the template's own layout under the strip.
        if (scrollViewContent) b->transform().setParent(scrollViewContent.get(), false);
        // With a spacing of 180 the button at index 3 is placed at x = 540 and keeps its own y.
        if (buttonSpacing != 0.0f)
            if (auto* rect = b->getComponent<RectTransform>())
                rect->setAnchoredPosition({buttonSpacing * static_cast<float>(i), rect->anchoredPosition().y});
        LevelButtonArray[static_cast<size_t>(i)] = b;
    }
}

// The range includes highest: for 3, buttons 0 to 3 become pressable, 0 to 2 show the open mark
// and 3 shows the current mark.
void LevelsUnlock::openUpTo(int highest) {
    for (int i = 0; i <= highest; ++i) {
        SceneObject* b = button(i);
        if (!b) continue;
        if (auto* press = b->getComponent<Button>()) press->interactable = true;
        show(childOf(b, kLockChild), false);
        show(childOf(b, kOpenMarkChild), true);
    }
    // Has to follow the loop, which has just shown the open mark on this same button.
    SceneObject* current = button(highest);
    show(childOf(current, kCurrentMarkChild), true);
    show(childOf(current, kOpenMarkChild), false);
}

void LevelsUnlock::scrollTo(int highest) {
    float x = 0.0f;
    // Whole screens are counted by integer division: index 8 leaves x at 0, index 9 gives 10 / 10
    // = 1 step, and index 24 gives 25 / 10 = 2 steps, or -3600 with the default step. The product
    // replaces valueToAdd, so a second call would start from the scrolled distance; start() calls
    // this once.
    if (highest >= kLevelsPerScreen - 1) {
        valueToAdd = engine::saturatingMul(valueToAdd, engine::saturatingAdd(highest, 1) / kLevelsPerScreen);
        x = static_cast<float>(valueToAdd);
    }
    if (!contentTransform) return;
    Transform& strip = contentTransform->transform();
    strip.setLocalPosition({x, strip.localPosition().y, 0.0f});
}

SceneObject* LevelsUnlock::button(int index) const {
    if (index < 0 || index >= static_cast<int>(LevelButtonArray.size())) return nullptr;
    return LevelButtonArray[static_cast<size_t>(index)].get();
}

void LevelsUnlock::LevelNumber(int index) {
    Log::info(std::to_string(index));
    // Checks the range but not whether the level is open; that rests on locked buttons not being
    // interactable.
    if (index < 0 || index >= buttonCount) {
        Log::error("LevelsUnlock: there is no level " + std::to_string(index) + "; nothing is picked");
        return;
    }
    // Also clears the mark openUpTo() put on the highest level, so the picked one alone carries
    // it.
    for (const auto& b : LevelButtonArray) show(childOf(b.get(), kCurrentMarkChild), false);
    show(childOf(button(index), kCurrentMarkChild), true);
    levelNumber = index;
    // Saved before the sequence starts, so the choice is stored by the time the campaign scene is
    // loaded.
    SavedKeys::CurrentLevel.write(index);
    startSequence(loadCampaign());
}

Sequence LevelsUnlock::loadCampaign() {
    if (loadingPanel) loadingPanel->setActive(true);
    co_await seconds(kLoadDelaySeconds);
    SceneLoads::load(SceneList::CampaignIndex);
}
