/*
 * Drives one dialog through command strings that all arrive at onMainButtonClicked. A question
 * name such as "Rate" goes to ask, which sets the texts, binds the answers to "RateYes" and
 * "RateNo" and shows the dialog; those answers come back through the same operation and open a
 * page, quit or just close. start binds the three menu buttons and may open the rate question
 * itself, with two saved flags recording that it did.
 */
#include "game/menus/popupmanager.h"

#include "engine/app/application.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/referencefields.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/quitapplication.h"
#include "game/core/savedkeys.h"
#include "game/menus/menumanager.h"

using namespace engine;

namespace {

// Registration and button bindings share this one string, so a press reaches the operation.
constexpr const char* kCommandOperation = "onMainButtonClicked";

struct Question {
    const char* name;
    const char* heading;
    const char* description;
};
// The first column is both the command and the prefix of its answers, so a new row also needs its
// "Yes" and "No" branches in onMainButtonClicked.
constexpr Question kQuestions[] = {
    {"Rate", "RATE US", "DO YOU WANT TO RATE THIS GAME?"},
    {"More", "MORE GAMES", "DO YOU WANT TO VISIT OUR MORE GAMES"},
    {"Privacy", "PRIVACY POLICY", "DO YOU WANT TO VISIT OUR PRIVACY POLICY?"},
    {"Exit", "EXIT GAME", "DO YOU WANT TO QUIT THE GAME?"},
};

// The match is exact, so "Rate" is found but "RateYes" gives null; that is how questions are told
// from answers. The pointer refers to the constant table and stays valid.
const Question* question(const std::string& name) {
    for (const Question& q : kQuestions)
        if (name == q.name) return &q;
    return nullptr;
}

}  // namespace

const engine::FieldTable& PopUpManager::publishedFields() {
    using C = PopUpManager;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<PopUpManager>()},
        FPS_FIELD(C, rateButton),
        FPS_FIELD(C, moreButton),
        FPS_FIELD(C, privacyButton),
        FPS_FIELD(C, yes),
        FPS_FIELD(C, no),
        FPS_FIELD(C, heading),
        FPS_FIELD(C, description),
        FPS_FIELD(C, moreGamesLink),
        FPS_FIELD(C, privacyPolicyLink),
        FPS_FIELD(C, otherGameLink),
        {"_mainMenuScreen", &C::mainMenuScreen},
        FPS_FIELD(C, level3),
        FPS_FIELD(C, level7),
    });
    return table;
}

PopUpManager::PopUpManager() {
    operation(kCommandOperation, [this](const Value& v) { onMainButtonClicked(v.asString()); });
    // Called by itself, this prepares the texts and answers without opening the dialog.
    operation("UpdatePopUpStatus", [this](const Value& v) { UpdatePopUpStatus(v.asString()); });
    operation("CheckPrivacyPolicyButton", [this](const Value&) { CheckPrivacyPolicyButton(); });
    operation("newGame", [this](const Value&) { newGame(); });
}

// The campaign raises "LevelUnlock" by one for each level completed for the
// first time, so it counts the completed levels.
int PopUpManager::completedLevels() { return SavedKeys::LevelUnlock.read(); }

void PopUpManager::start() {
    if (rateButton) rateButton->addListener(*this, kCommandOperation, "Rate");
    if (moreButton) moreButton->addListener(*this, kCommandOperation, "More");
    if (privacyButton) privacyButton->addListener(*this, kCommandOperation, "Privacy");
    engine::Shared::set(this);
    const int completed = completedLevels();
    // The comparison is strict, so the first prompt comes from the third completed level on; a
    // saved 1 means it has been asked.
    if (completed > kFirstRatePromptAbove && SavedKeys::three.read() != 1) {
        ask("Rate");
        SavedKeys::three.write(1);
    }
    // Checked apart from the first prompt: with seven levels completed and neither flag set, both
    // blocks run in one start, both flags are set and the player sees a single dialog.
    if (completed > kSecondRatePromptAbove && SavedKeys::seven.read() != 1) {
        ask("Rate");
        SavedKeys::seven.write(1);
    }
}

void PopUpManager::showDialog(bool on) {
    // The dialog has to be the first child of this object; hiding it leaves this component's own
    // object active.
    if (Transform* dialog = transform().child(0)) dialog->object().setActive(on);
}

void PopUpManager::ask(const std::string& q) {
    UpdatePopUpStatus(q);
    showDialog(true);
}

void PopUpManager::answeredYes() {
    showDialog(false);
    // The answer is bound again by the next UpdatePopUpStatus.
    if (yes) yes->removeAllListeners();
}

void PopUpManager::onMainButtonClicked(const std::string& val) {
    if (question(val)) ask(val);
    else if (val == "RateYes") {
        App::openURL(MenuManager::storePageOfThisGame());
        answeredYes();
    } else if (val == "MoreYes") {
        App::openURL(moreGamesLink);
        answeredYes();
    } else if (val == "PrivacyYes") {
        App::openURL(privacyPolicyLink);
        answeredYes();
    } else if (val == "ExitYes") {
        quitApplication();
    } else if (val == "RateNo" || val == "MoreNo" || val == "PrivacyNo" || val == "ExitNo") {
        showDialog(false);
    }
}

void PopUpManager::UpdatePopUpStatus(const std::string& val) {
    const Question* q = question(val);
    // An unknown name leaves the current texts and answers untouched.
    if (!q) return;
    if (heading) heading->text = q->heading;
    if (description) description->text = q->description;
    if (yes) {
        // The old answer goes first; otherwise pressing yes on "More" after "Rate" would run both
        // commands.
        yes->removeAllListeners();
        yes->addListener(*this, kCommandOperation, val + "Yes");
    }
    if (no) {
        no->removeAllListeners();
        no->addListener(*this, kCommandOperation, val + "No");
    }
}

void PopUpManager::CheckPrivacyPolicyButton() {
    // activeInHierarchy also takes the parents into account, and without a main menu screen the
    // button is hidden.
    if (privacyButton) privacyButton->object().setActive(mainMenuScreen && mainMenuScreen->activeInHierarchy());
}

void PopUpManager::newGame() { App::openURL(otherGameLink); }
