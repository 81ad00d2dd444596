// The menu's one yes/no dialog, serving four questions: rate the game, more
// games, the privacy policy and quitting. Each question rebinds the two
// answers, and a yes answer unbinds itself, so it fires once. The rate
// question also opens by itself once the player has completed a few levels.
#pragma once
#include <string>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

class PopUpManager : public engine::Component {
    FPS_COMPONENT(PopUpManager)
public:
    // Completed campaign levels after which the rate question opens by itself.
    static constexpr int kFirstRatePromptAbove = 2;
    static constexpr int kSecondRatePromptAbove = 6;


    PopUpManager();


    static const engine::FieldTable& publishedFields();

    void start() override;

    // The command entry of every dialog button; unknown commands are ignored.
    void onMainButtonClicked(const std::string& val);
    void UpdatePopUpStatus(const std::string& val);
    void CheckPrivacyPolicyButton();
    void newGame();

    // The completed-level count the automatic rate question looks at.
    static int completedLevels();

    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Button> moreButton;
    engine::Ref<engine::Button> privacyButton;
    engine::Ref<engine::Button> yes;
    engine::Ref<engine::Button> no;
    engine::Ref<engine::Text> heading;
    engine::Ref<engine::Text> description;
    // Settings (content/tunables.json): the maker's store listing, the privacy
    // policy page and another game's store page. The store page of this game
    // comes from the statistics strip's store address.
    std::string moreGamesLink;
    std::string privacyPolicyLink;
    std::string otherGameLink;
    engine::Ref<engine::SceneObject> mainMenuScreen;
    // Kept for the scene author; the prompts keep their state in "three" and "seven".
    bool level3 = false;
    bool level7 = false;

private:
    void showDialog(bool on);
    void ask(const std::string& question);
    void answeredYes();
};
