/*
 * Fills the menu's coin, diamond and match statistics texts from saved values when it starts, and
 * answers the named operations that switch shop tabs, open links, quit and choose a team-match
 * map. awake registers the instance with engine::Shared, where storePageOfThisGame and other menu
 * components look it up. The map choice lives in CrossSceneState, not in this object, so the field
 * table, ModeSelection and showMapMarks all work on that one value.
 */
#include "game/menus/menumanager.h"
#include "game/core/crossscenestate.h"

#include "engine/animation/animator.h"
#include "engine/app/application.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/referencefields.h"
#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/quitapplication.h"
#include "game/core/savedkeys.h"
#include "game/core/showobject.h"

using namespace engine;

// Some published names are spelled differently from their members, such as "numberOfDaimonds" for
// numberOfDiamonds, so the strings must stay as they are for lookups by name. "selectedMode" has
// no member behind it: its accessor hands out the address of the cross-scene map choice.
const engine::FieldTable& MenuManager::publishedFields() {
    using C = MenuManager;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<MenuManager>()},
        FPS_FIELD(C, numberOfCoins),
        {"numberOfDaimonds", &C::numberOfDiamonds},
        FPS_FIELD(C, coinsText),
        {"daimondtext", &C::diamondText},
        FPS_FIELD(C, TotalKills),
        FPS_FIELD(C, TotalMatches),
        {"WiningPercentage", &C::WinningPercentage},
        FPS_FIELD(C, totalKills),
        FPS_FIELD(C, totalMatches),
        {"winingPercentage", &C::winningPercentage},
        FPS_FIELD(C, gemsPanel),
        FPS_FIELD(C, goldPanel),
        FPS_FIELD(C, canvasAnim),
        {"selectedMode", [](C&) { return &CrossSceneState::current().teamMatchMap; }},
        FPS_FIELD(C, mapMarks),
        FPS_FIELD(C, storeDetailsAddress),
    });
    return table;
}

MenuManager::MenuManager() {
    operation("GemsPanelShow", [this](const Value&) { GemsPanelShow(); });
    operation("GoldPanelShow", [this](const Value&) { GoldPanelShow(); });
    operation("OfferPanelShow", [this](const Value&) { OfferPanelShow(); });
    operation("ShopBackButton", [this](const Value&) { ShopBackButton(); });
    operation("ApplicationExit", [this](const Value&) { ApplicationExit(); });
    operation("ApplicationLink", [this](const Value& v) { ApplicationLink(v.asString()); });
    operation("RateUsLink", [this](const Value&) { RateUsLink(); });
    operation("ModeSelection", [this](const Value& v) { ModeSelection(v.asInt()); });
}

void MenuManager::awake() { engine::Shared::set(this); }

void MenuManager::start() {
    // A result screen freezes the game and may send the player here frozen.
    Time::setTimeScale(1.0f);
    // Each value is read once and written straight back, so the saved key holds the same number
    // the strip shows.
    numberOfCoins = SavedKeys::NumberOfCoins.read();
    numberOfDiamonds = SavedKeys::NumberOfDaimonds.read();
    SavedKeys::NumberOfCoins.write(numberOfCoins);
    SavedKeys::NumberOfDaimonds.write(numberOfDiamonds);
    // The texts are optional, and the cached numbers are filled in even without them.
    if (coinsText) coinsText->text = std::to_string(numberOfCoins);
    if (diamondText) diamondText->text = std::to_string(numberOfDiamonds);
    TotalKills = SavedKeys::TotalKills.read();
    TotalMatches = SavedKeys::TotalMatch.read();
    WinningPercentage = SavedKeys::WiningPercentage.read();
    SavedKeys::TotalKills.write(TotalKills);
    SavedKeys::TotalMatch.write(TotalMatches);
    SavedKeys::WiningPercentage.write(WinningPercentage);
    if (totalKills) totalKills->text = std::to_string(TotalKills);
    if (totalMatches) totalMatches->text = std::to_string(TotalMatches);
    // The percentage is shown as saved, not worked out again from kills and matches: a saved 40
    // reads "40%".
    if (winningPercentage) winningPercentage->text = std::to_string(WinningPercentage) + "%";
    // The choice may come from an earlier scene, so the marks are set to it before any button is
    // pressed.
    showMapMarks();
}

// Only the gems and gold panels are switched; the offers view is the state with both hidden.
void MenuManager::showTabs(bool gems, bool gold) {
    show(gemsPanel, gems);
    show(goldPanel, gold);
}

void MenuManager::GemsPanelShow() { showTabs(true, false); }
void MenuManager::ShopBackButton() { showTabs(true, false); }
void MenuManager::GoldPanelShow() { showTabs(false, true); }
void MenuManager::OfferPanelShow() { showTabs(false, false); }

void MenuManager::ApplicationExit() { quitApplication(); }

// Only http and https addresses open, and never through a shell (the app layer refuses the rest).
void MenuManager::ApplicationLink(const std::string& link) { App::openURL(link); }

// The joint keeps the query well formed: an address without "?" gets "?id=", and one that already
// has a query, such as "?hl=en", gets "&id=".
std::string MenuManager::storePageOfThisGame() {
    const MenuManager* strip = engine::Shared::get<MenuManager>();
    if (!strip) return {};
    const std::string& address = strip->storeDetailsAddress;
    const char joint = address.find('?') == std::string::npos ? '?' : '&';
    return address + joint + "id=" + App::identifier();
}

void MenuManager::RateUsLink() { App::openURL(storePageOfThisGame()); }

// The choice is stored before the marks are redrawn, because showMapMarks reads it back from
// there.
void MenuManager::ModeSelection(int index) {
    CrossSceneState::current().teamMatchMap = index;
    showMapMarks();
}

void MenuManager::showMapMarks() {
    // At most one mark matches; a choice with no mark, such as -1, hides them all.
    for (size_t i = 0; i < mapMarks.size(); ++i)
        show(mapMarks[i], static_cast<int>(i) == CrossSceneState::current().teamMatchMap);
}
