// The menu's statistics strip: the shop wallet and the player's team-match
// statistics, the tabs of the offers panel, the links, quitting, and the
// team-match map choice kept across scene loads for the match. The guns shop
// writes into its wallet texts and cached values and plays its canvas animator.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "game/core/crossscenestate.h"

namespace engine {
class Animator;
class SceneObject;
class Text;
}  // namespace engine

class MenuManager : public engine::Component {
    FPS_COMPONENT(MenuManager)
public:
    MenuManager();
    static const engine::FieldTable& publishedFields();

    void awake() override;
    void start() override;

    void GemsPanelShow();
    void GoldPanelShow();
    void OfferPanelShow();
    void ShopBackButton();
    void ApplicationExit();
    void ApplicationLink(const std::string& link);
    void RateUsLink();
    void ModeSelection(int index);

    // The store page of this game: the store's details address of the strip in
    // the scene with `id` set to the application's package identifier; empty
    // (refused when opened) without a strip.
    static std::string storePageOfThisGame();

    int numberOfCoins = 0;
    int numberOfDiamonds = 0;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> diamondText;
    int TotalKills = 0;
    int TotalMatches = 0;
    int WinningPercentage = 0;
    engine::Ref<engine::Text> totalKills;
    engine::Ref<engine::Text> totalMatches;
    engine::Ref<engine::Text> winningPercentage;
    engine::Ref<engine::SceneObject> gemsPanel;
    engine::Ref<engine::SceneObject> goldPanel;
    engine::Ref<engine::Animator> canvasAnim;
    // One mark per team-match map button; the chosen map's is shown.
    std::vector<engine::Ref<engine::SceneObject>> mapMarks;
    // A setting: the store's app-details address, completed with "?id=<package>".
    std::string storeDetailsAddress;

private:
    void showTabs(bool gems, bool gold);
    void showMapMarks();
};
