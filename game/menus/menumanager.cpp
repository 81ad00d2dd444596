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

MenuManager::MenuManager() {
    field("instance", engine::Shared::reader<MenuManager>());
    field("numberOfCoins", numberOfCoins);
    field("numberOfDaimonds", numberOfDiamonds);
    field("coinsText", coinsText);
    field("daimondtext", diamondText);
    field("TotalKills", TotalKills);
    field("TotalMatches", TotalMatches);
    field("WiningPercentage", WinningPercentage);
    field("totalKills", totalKills);
    field("totalMatches", totalMatches);
    field("winingPercentage", winningPercentage);
    field("gemsPanel", gemsPanel);
    field("goldPanel", goldPanel);
    field("canvasAnim", canvasAnim);
    field("selectedMode", CrossSceneState::current().teamMatchMap);
    field("mapMarks", mapMarks);
    field("storeDetailsAddress", storeDetailsAddress);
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
    numberOfCoins = SavedKeys::NumberOfCoins.read();
    numberOfDiamonds = SavedKeys::NumberOfDaimonds.read();
    SavedKeys::NumberOfCoins.write(numberOfCoins);
    SavedKeys::NumberOfDaimonds.write(numberOfDiamonds);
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
    if (winningPercentage) winningPercentage->text = std::to_string(WinningPercentage) + "%";
    showMapMarks();
}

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

std::string MenuManager::storePageOfThisGame() {
    const MenuManager* strip = engine::Shared::get<MenuManager>();
    if (!strip) return {};
    const std::string& address = strip->storeDetailsAddress;
    const char joint = address.find('?') == std::string::npos ? '?' : '&';
    return address + joint + "id=" + App::identifier();
}

void MenuManager::RateUsLink() { App::openURL(storePageOfThisGame()); }

void MenuManager::ModeSelection(int index) {
    CrossSceneState::current().teamMatchMap = index;
    showMapMarks();
}

void MenuManager::showMapMarks() {
    for (size_t i = 0; i < mapMarks.size(); ++i)
        show(mapMarks[i], static_cast<int>(i) == CrossSceneState::current().teamMatchMap);
}
