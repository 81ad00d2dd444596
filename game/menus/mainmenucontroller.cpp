/*
 * Drives the main menu: its pages, overlays, audio switches, player profile, unlocks and the start
 * of a match. backBtnCounter is the page depth: 0 is the main page, 1 the weapons, 2 the modes,
 * and 3 either a level list or the team-match panel. Forward handlers raise it and Back_BtnClick()
 * uses it to decide what to undo, so a page change and its count must stay together. Overlays lie
 * outside that count and are recognised by their visibility. Choices for the next scene go to
 * CrossSceneState, while progress, balances and switches go to SavedKeys.
 */
#include "game/menus/mainmenucontroller.h"
#include "game/core/crossscenestate.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/app/application.h"
#include "engine/audio/audiolistener.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/screenshake.h"
#include "engine/controls/controls.h"
#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/math/saturating.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/transform.h"
#include "engine/scenes/scenedirector.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/inputfield.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/typedtext.h"
#include "game/core/loading.h"
#include "game/core/menulinks.h"
#include "game/core/prefkey.h"
#include "game/core/savedkeys.h"
#include "game/core/sceneloads.h"
#include "game/core/showobject.h"
#include "game/core/wallet.h"
#include "game/menus/childobject.h"
#include "game/teammatch/tdmplayershandlerscript.h"

using namespace engine;

namespace {

void setInteractable(Button* b, bool on) {
    if (b) b->interactable = on;
}

constexpr const char* kSelect = "select";
constexpr const char* kNotSelect = "notselect";
constexpr const char* kBack = "back";

}  // namespace

const engine::FieldTable& MainMenuController::publishedFields() {
    using C = MainMenuController;
    // The last five entries have no member behind them. Each is a function that returns an address
    // inside CrossSceneState::current(), so a reader reaches the shared value and not a copy held
    // by the menu.
    static const engine::FieldTable table = engine::publish<C>({
        {"Instance", engine::Shared::reader<MainMenuController>()},
        FPS_FIELD(C, MainMenuPanel),
        FPS_FIELD(C, WeaponSelection),
        FPS_FIELD(C, ModeSelection),
        FPS_FIELD(C, LevelsPanel),
        FPS_FIELD(C, DailyReward),
        {"ShopPenel", &C::ShopPanel},
        FPS_FIELD(C, PlayerArmoryPanel),
        FPS_FIELD(C, PlayerLeaderBoard),
        FPS_FIELD(C, TDM_Panel),
        FPS_FIELD(C, ComingSoon),
        FPS_FIELD(C, ModeBtns),
        FPS_FIELD(C, GrenadeLocked),
        FPS_FIELD(C, LevelBtns),
        FPS_FIELD(C, WatchVideoButton),
        {"LevelNextBTn", &C::LevelNextBtn},
        FPS_FIELD(C, WeaponButton),
        FPS_FIELD(C, CoinsText),
        FPS_FIELD(C, DiamondText),
        FPS_FIELD(C, startingCoins),
        FPS_FIELD(C, StartingDiamonds),
        FPS_FIELD(C, BGMusicSource),
        FPS_FIELD(C, MainAudioSource),
        FPS_FIELD(C, BtnClickAudio),
        FPS_FIELD(C, MusicBtnOn),
        FPS_FIELD(C, MusicBtnOff),
        FPS_FIELD(C, SoundBtnOn),
        FPS_FIELD(C, SoundBtnOff),
        {"SensitvitySlider", &C::sensitivitySlider},
        FPS_FIELD(C, LoadingScreen),
        FPS_FIELD(C, BackBtn),
        FPS_FIELD(C, ExitBtn),
        FPS_FIELD(C, PlayerNamePopup),
        FPS_FIELD(C, PlayerLanguagePopup),
        FPS_FIELD(C, PlayerNameInput),
        FPS_FIELD(C, LanguageDropDown1),
        FPS_FIELD(C, LanguageDropDown2),
        FPS_FIELD(C, PlayerNameText),
        FPS_FIELD(C, PlayerNameTextArmory),
        FPS_FIELD(C, FlagImage),
        FPS_FIELD(C, tDMPlayersHandlerScript),
        FPS_FIELD(C, watchedadss),
        FPS_FIELD(C, GrenadeUnlockPopup),
        FPS_FIELD(C, GrenadeUnlockText),
        FPS_FIELD(C, TempFlagImage),
        FPS_FIELD(C, overlayCloseButtons),
        FPS_FIELD(C, GrenadeNotEnoughCash),
        FPS_FIELD(C, videoNotAvailible),
        FPS_FIELD(C, cameraShake),
        FPS_FIELD(C, shakeCamera),
        FPS_FIELD(C, ModeSelected),
        FPS_FIELD(C, backBtnCounter),
        FPS_FIELD(C, ModeAnim),
        FPS_FIELD(C, languagesetbool),
        {"SelectedMode", [](C&) { return &CrossSceneState::current().menuMode; }},
        {"SelectedLevel", [](C&) { return &CrossSceneState::current().selectedLevel; }},
        {"selectWeapon", [](C&) { return &CrossSceneState::current().selectedWeapon; }},
        {"SensitivityValue", [](C&) { return &CrossSceneState::current().sensitivity; }},
        {"TempFlagIndex", [](C&) { return &CrossSceneState::current().flagChoice; }},
    });
    return table;
}

MainMenuController::MainMenuController() {
    // Adapts a method without parameters to the operation signature and drops the incoming value.
    // The inner lambda copies fn and this, because op0 itself is gone once the constructor
    // returns.
    auto op0 = [this](const char* name, void (MainMenuController::*fn)()) {
        operation(name, [this, fn](const Value&) { (this->*fn)(); });
    };
    auto op1 = [this](const char* name, void (MainMenuController::*fn)(int)) {
        operation(name, [this, fn](const Value& v) { (this->*fn)(v.asInt()); });
    };
    op0("MainMenuNext_BtnClick", &MainMenuController::MainMenuNext_BtnClick);
    op0("WeaponsNext_BtnClick", &MainMenuController::WeaponsNext_BtnClick);
    op1("weaponBtn_click", &MainMenuController::weaponBtn_click);
    op1("Mode_BtnClick", &MainMenuController::Mode_BtnClick);
    op1("LevelBtn_Click", &MainMenuController::LevelBtn_Click);
    op0("LevelNext_BtnClick", &MainMenuController::LevelNext_BtnClick);
    op0("Back_BtnClick", &MainMenuController::Back_BtnClick);
    op0("ShowTeamMatchPanel", &MainMenuController::ShowTeamMatchPanel);
    op0("ShowGrenadeMatchPanel", &MainMenuController::ShowGrenadeMatchPanel);
    op0("DailyRewardBTn_click", &MainMenuController::DailyRewardBTn_click);
    op0("Shop_btnClick", &MainMenuController::Shop_btnClick);
    op0("ShowArmoryPanel", &MainMenuController::ShowArmoryPanel);
    op0("ShowLeaderBoard", &MainMenuController::ShowLeaderBoard);
    op1("visiShopForGuns", &MainMenuController::visiShopForGuns);
    op0("ShowLeaderBoardOrig", &MainMenuController::ShowLeaderBoardOrig);
    op0("ShowAchievements", &MainMenuController::ShowAchievements);
    op0("Setting_BtnClick", &MainMenuController::Setting_BtnClick);
    op0("MusicMute_BtnClick", &MainMenuController::MusicMute_BtnClick);
    op0("SoundMute_BtnClick", &MainMenuController::SoundMute_BtnClick);
    op0("check_settings", &MainMenuController::check_settings);
    op0("SliderValueChange", &MainMenuController::SliderValueChange);
    op0("ShowPlayerNamePopUp", &MainMenuController::ShowPlayerNamePopUp);
    op1("SelectFlag", &MainMenuController::SelectFlag);
    op0("ChangePlayerName", &MainMenuController::ChangePlayerName);
    op0("setPlayerName", &MainMenuController::setPlayerName);
    op0("ShowChangeLanguagePanel", &MainMenuController::ShowChangeLanguagePanel);
    op1("SetPlayerLanguage", &MainMenuController::SetPlayerLanguage);
    op0("UnlockGrenadeMode", &MainMenuController::UnlockGrenadeMode);
    op0("unlockmode", &MainMenuController::unlockmode);
    op0("ShowGrenadeUnlock", &MainMenuController::ShowGrenadeUnlock);
    op0("FreeGrenades", &MainMenuController::FreeGrenades);
    // The registered name differs from the method's, so callers by name need this spelling.
    op0("FreeAdraneline", &MainMenuController::freeAdrenaline);
    op0("FreeCash", &MainMenuController::FreeCash);
    op0("FreeGems", &MainMenuController::FreeGems);
    op0("Reward", &MainMenuController::Reward);
    op0("UpdateCoinsAndText", &MainMenuController::UpdateCoinsAndText);
}

void MainMenuController::awake() {
    engine::Shared::set(this);
    // The team-match panel's grenade-match button opens the panel as a page.
    // Pressed on the panel itself, where the page is already open, it adds no
    // page: the depth would pass 3 and back could no longer leave the panel.
    MenuLinks::offerTeamMatchPage(*this, [this] {
        if (visible(TDM_Panel)) return;
        show(TDM_Panel, true);
        backBtnCounter = engine::saturatingAdd(backBtnCounter, 1);
    });
    // The settings panel offers the same source once it is opened; until then
    // a team-match start still finds the music to pause.
    MenuLinks::offerMusic(*this, BGMusicSource);
    App::setCursorVisible(true);
    App::setScreenNeverSleeps(true);
}

void MainMenuController::start() {
    // Shown with the stored flag: storing the held one here would put the
    // player's flag back to the first on every new run.
    if (SavedKeys::PlayerName.present()) {
        applyName(SavedKeys::PlayerFlag.read());
    } else {
        // Without a stored name this counts as a first run: the name pop-up opens, and the flag
        // makes ChangePlayerName() follow it with the language pop-up.
        show(PlayerNamePopup, true);
        languagesetbool = true;
    }
    const int language = SavedKeys::SelectedLanguage_Cus.read();
    // Restoring the saved language is not a choice by the player, so the dropdowns are set without
    // notifying their listeners.
    if (LanguageDropDown1) LanguageDropDown1->setValueWithoutNotify(language);
    if (LanguageDropDown2) LanguageDropDown2->setValueWithoutNotify(language);
    showExitButton();
    // Without a slider the sensitivity already held across scenes stays in force.
    if (sensitivitySlider) CrossSceneState::current().sensitivity = sensitivitySlider->value();
    UpdateCoinsAndText();
    check_settings();
    showVideoCount(SavedKeys::watchedads.read());
    show(GrenadeLocked, !grenadeMatchUnlocked());
}

void MainMenuController::update() {
    if (!Controls::escapeDown()) return;
    // An open overlay is closed by its own control (the menu's four overlays
    // run the back decision first, as their close buttons do); with none open
    // the key is the back button. A pop-up on a page closes before the page
    // goes, so it is not left open under the next one.
    for (const auto& ref : overlayCloseButtons) {
        // The first active button in list order wins, and the return limits one key press to
        // closing one overlay.
        if (ref && ref->object().activeInHierarchy()) {
            ref->click();
            return;
        }
    }
    Back_BtnClick();
}

// ---- page stack ----

void MainMenuController::MainMenuNext_BtnClick() {
    showBackButton();
    clickSound();
    show(MainMenuPanel, false);
    show(WeaponSelection, true);
    // The depth is a published field that can hold any int, so it stops at the limit instead of
    // overflowing.
    backBtnCounter = engine::saturatingAdd(backBtnCounter, 1);
}

void MainMenuController::WeaponsNext_BtnClick() {
    clickSound();
    show(ModeSelection, true);
    show(WeaponSelection, false);
    backBtnCounter = engine::saturatingAdd(backBtnCounter, 1);
}

// Marks the one button whose position equals the index and unmarks the rest. The choice goes to
// CrossSceneState and is not written to a saved key here.
void MainMenuController::weaponBtn_click(int index) {
    clickSound();
    CrossSceneState::current().selectedWeapon = index;
    for (size_t i = 0; i < WeaponButton.size(); ++i)
        show(childOf(WeaponButton[i].get(), kSelectionMarkChild), static_cast<int>(i) == index);
}

// Works as a toggle: pressing a mode opens its level list, and pressing the open mode again closes
// it. ModeAnim rejects presses until unlockModeButtons() clears it.
void MainMenuController::Mode_BtnClick(int Val) {
    if (ModeAnim) return;
    ModeAnim = true;
    // Must come before startSequence(), or it would stop the new unlock sequence too and ModeAnim
    // would stay true, blocking the mode buttons. It also cancels a language pop-up still waiting
    // in languageAfterName().
    stopAllSequences();
    startSequence(unlockModeButtons());
    // Set before the rebuild, which reads menuMode to choose the progress key and the label
    // prefix.
    CrossSceneState::current().menuMode = Val;
    rebuildLevelList();
    clickSound();
    show(GrenadeLocked, false);

    // This entry has no level list, so the page depth and ModeSelected stay as they are.
    if (Val == kComingSoonMode) {
        show(ComingSoon, true);
        return;
    }
    if (Val < 0 || Val > 2) return;
    if (ModeSelected != Val) {
        openLevelList(Val);
        // The button after the chosen one is told it was not selected: mode 1 sends select to
        // button 1 and notselect to button 2. Mode 0 has no select trigger of its own and just
        // signals button 1. Closing sends back to the same buttons.
        if (Val == 0) {
            modeTrigger(1, kNotSelect);
        } else {
            modeTrigger(Val, kSelect);
            modeTrigger(Val + 1, kNotSelect);
        }
    } else {
        closeLevelList();
        modeTrigger(Val == 0 ? 1 : Val, kBack);
        if (Val != 0) modeTrigger(Val + 1, kBack);
    }
}

// Disables the other modes but leaves the chosen one pressable, since a second press on it is what
// closes the list. The depth goes from 2 to 3.
void MainMenuController::openLevelList(int mode) {
    show(LevelsPanel, true);
    for (size_t i = 0; i < ModeBtns.size(); ++i) {
        Button* b = ModeBtns[i].get();
        if (static_cast<int>(i) != mode) setInteractable(b, false);
        else show(childOf(b, kSelectionMarkChild), true);
    }
    if (LevelNextBtn) show(&LevelNextBtn->object(), true);
    backBtnCounter = engine::saturatingAdd(backBtnCounter, 1);
    ModeSelected = mode;
}

void MainMenuController::closeLevelList() {
    for (const auto& ref : ModeBtns) {
        setInteractable(ref.get(), true);
        show(childOf(ref.get(), kSelectionMarkChild), false);
    }
    if (LevelNextBtn) show(&LevelNextBtn->object(), false);
    backBtnCounter = engine::saturatingSub(backBtnCounter, 1);
    // -1 matches no mode, so the next press on any of the three opens a list again.
    ModeSelected = -1;
}

// Positions outside the list are ignored, which lets callers address the neighbour Val + 1 without
// checking: mode 2 addresses button 3 even if there are just three.
void MainMenuController::modeTrigger(int button, const char* trigger) {
    if (button < 0 || button >= static_cast<int>(ModeBtns.size())) return;
    Button* b = ModeBtns[static_cast<size_t>(button)].get();
    if (Animator* a = b ? b->animator() : nullptr) a->setTrigger(trigger);
}

Sequence MainMenuController::unlockModeButtons() {
    co_await seconds(kModeLockSeconds);
    ModeAnim = false;
}

// Redraws the level list for the current mode from its saved progress. The stored number is the
// index of the highest open level, so 0 means that the first level is open.
void MainMenuController::rebuildLevelList() {
    const int mode = CrossSceneState::current().menuMode;
    const SavedKey<int> key = SavedKeys::levelsCompleted(mode);
    int highest = key.read();
    const int last = static_cast<int>(LevelBtns.size()) - 1;
    // With 10 entries a stored 12 becomes 9 and a stored -3 becomes 0, and the corrected number is
    // saved. An empty list skips this: clamp needs an upper bound no lower than 0, and the
    // progress should not be overwritten for want of buttons.
    if (last >= 0 && (highest < 0 || highest > last)) {
        const int fixed = std::clamp(highest, 0, last);
        Log::error("MainMenuController: stored " + key.text + " " + std::to_string(highest) +
                   " is outside the level list; it is set to " + std::to_string(fixed));
        highest = fixed;
        key.write(fixed);
    }
    // Locks every entry first, so nothing stays open from the mode shown before.
    for (const auto& ref : LevelBtns) {
        Button* b = ref.get();
        show(childOf(b, kLevelLockChild), true);
        setInteractable(b, false);
        show(childOf(b, kSelectionMarkChild), false);
    }
    // The second bound matters when the list is empty, as the stored value was then not clamped.
    for (int i = 0; i <= highest && i <= last; ++i) {
        Button* b = LevelBtns[static_cast<size_t>(i)].get();
        if (!b) continue;
        // Mode 1 and index 3 give the label "2-4". Locked entries keep the text they had.
        if (Text* label = b->getComponentInChildren<Text>(true))
            label->text = std::to_string(engine::saturatingAdd(mode, 1)) + "-" + std::to_string(i + 1);
        show(childOf(b, kLevelLockChild), false);
        setInteractable(b, true);
    }
    // The newest open level is preselected, so going on without picking an entry plays that one.
    CrossSceneState::current().selectedLevel = highest;
    if (highest >= 0 && highest <= last)
        show(childOf(LevelBtns[static_cast<size_t>(highest)].get(), kSelectionMarkChild), true);
    // The video offer appears on the first locked entry: with highest 4 it is the button at index
    // 5. If the list ends before that, no offer is shown.
    for (size_t i = 0; i < WatchVideoButton.size(); ++i)
        show(WatchVideoButton[i],
             static_cast<int>(i) == engine::saturatingAdd(CrossSceneState::current().selectedLevel, 1));
}

// Records the pick without starting it; LevelNext_BtnClick() later turns it into the level to
// play.
void MainMenuController::LevelBtn_Click(int Val) {
    clickSound();
    for (size_t i = 0; i < LevelBtns.size(); ++i)
        show(childOf(LevelBtns[i].get(), kSelectionMarkChild), static_cast<int>(i) == Val);
    CrossSceneState::current().selectedLevel = Val;
}

void MainMenuController::LevelNext_BtnClick() {
    // Pressed again, or while a team match loads, it changes nothing.
    auto op = SceneLoads::loadAsync(PrefKey::GamePlaySceneName);
    if (!op) return;
    // Reset after the load was accepted, so a refused press leaves the page depth intact.
    backBtnCounter = 0;
    // The picked entry is the campaign level the match plays.
    SavedKeys::CurrentLevel.write(std::max(CrossSceneState::current().selectedLevel, 0));
    show(LoadingScreen, true);
    // The loading bar is handed the operation obtained above, so the scene is requested once.
    if (Loading* bar = LoadingScreen ? LoadingScreen->getComponent<Loading>() : nullptr) bar->LoadScene(op);
}

// Undoes one step. Visible overlays are considered first, in a fixed order, and the page depth
// decides when none is open.
void MainMenuController::Back_BtnClick() {
    clickSound();
    const bool daily = visible(DailyReward);
    const bool shop = visible(ShopPanel);
    const bool armory = visible(PlayerArmoryPanel);
    const bool board = visible(PlayerLeaderBoard);
    const int depth = backBtnCounter;

    // The daily reward, shop and armory panels are not hidden here; their own controls do that.
    // These branches just decide whether the exit button returns, which needs depth 0 and no
    // second overlay in view. With a page beneath, the back button must stay.
    if (daily) {
        if (armory || depth > 0) return;
        if (!shop && !board) showExitButton();
    } else if (shop) {
        if (armory || depth > 0) return;
        if (!daily && !board) showExitButton();
    } else if (armory) {
        if (depth > 0 || shop) return;
        if (!daily && !board) showExitButton();
    } else if (board) {
        if (!armory && !shop && !daily && depth <= 0) showExitButton();
        // Unlike the three overlays above, the leaderboard is closed here as well, whatever the
        // depth.
        show(PlayerLeaderBoard, false);
    } else if (depth == 3 && visible(TDM_Panel)) {
        // Depth 3 is shared with the level list, so the visible panel is tested first. Closing it
        // leaves depth 2 with the mode page shown again.
        show(TDM_Panel, false);
        backBtnCounter = engine::saturatingSub(backBtnCounter, 1);
        show(ModeSelection, true);
        if (tDMPlayersHandlerScript) tDMPlayersHandlerScript->GameStartBack();
    } else if (depth == 3) {
        // Repeats the press on the open mode, which closes its list and lowers the depth, so there
        // is no subtraction here. While ModeAnim is set that call returns at once and the depth
        // remains 3.
        Mode_BtnClick(ModeSelected);
        // Mode_BtnClick() hides the lock sign each time it runs, so it is put back while the
        // grenade match is still locked.
        if (!grenadeMatchUnlocked()) show(GrenadeLocked, true);
    } else if (depth == 2) {
        // The mode page cannot be left until the lock set by the last mode press has run out.
        if (ModeAnim) return;
        showBackButton();
        show(ModeSelection, false);
        show(WeaponSelection, true);
        backBtnCounter = engine::saturatingSub(backBtnCounter, 1);
    } else if (depth == 1) {
        // Back on the main page there is nothing further to return to, so the exit button replaces
        // the back button.
        showExitButton();
        show(MainMenuPanel, true);
        show(WeaponSelection, false);
        backBtnCounter = engine::saturatingSub(backBtnCounter, 1);
    }
}

void MainMenuController::ShowTeamMatchPanel() {
    // Only from the mode page itself: with a level list open the entries are covered.
    if (backBtnCounter != 2 || ModeAnim) return;
    clickSound();
    show(ModeSelection, false);
    show(TDM_Panel, true);
    // Both entries open the same panel: its grenade-match start is offered only
    // once the grenade match is unlocked, or the lock would be one press deep.
    if (tDMPlayersHandlerScript) show(tDMPlayersHandlerScript->btnStart_GrenadeMode, grenadeMatchUnlocked());
    // Brings the depth to 3, which the team-match branch of Back_BtnClick() expects.
    backBtnCounter = engine::saturatingAdd(backBtnCounter, 1);
}

// While the match is locked the press leads to the unlock offer instead of the panel, and the page
// depth does not change.
void MainMenuController::ShowGrenadeMatchPanel() {
    if (!grenadeMatchUnlocked()) {
        ShowGrenadeUnlock();
        return;
    }
    ShowTeamMatchPanel();
}

// ---- overlays ----

bool MainMenuController::visible(const Ref<SceneObject>& panel) const { return panel && panel->activeSelf(); }

// Walks over pointers to the four references, so none is copied. The panel asked about is skipped,
// which means an overlay does not block itself.
bool MainMenuController::otherOverlayVisible(const Ref<SceneObject>& panel) const {
    for (const Ref<SceneObject>* p : {&DailyReward, &ShopPanel, &PlayerArmoryPanel, &PlayerLeaderBoard})
        if (p->get() != panel.get() && visible(*p)) return true;
    return false;
}

// Keeps the menu's own buttons to one overlay at a time: with the shop open, a press for the daily
// reward does nothing and makes no click.
void MainMenuController::showOverlay(const Ref<SceneObject>& panel) {
    if (otherOverlayVisible(panel)) return;
    clickSound();
    showBackButton();
    show(panel, true);
}

void MainMenuController::DailyRewardBTn_click() { showOverlay(DailyReward); }
void MainMenuController::Shop_btnClick() { showOverlay(ShopPanel); }
void MainMenuController::ShowArmoryPanel() { showOverlay(PlayerArmoryPanel); }
void MainMenuController::ShowLeaderBoard() { showOverlay(PlayerLeaderBoard); }

// Opens the shop even over another overlay, which showOverlay() would refuse. Back_BtnClick()
// copes with two at once by holding back the exit button while a second one is visible. The
// argument is unused but belongs to the registered signature.
void MainMenuController::visiShopForGuns(int) {
    show(ShopPanel, true);
    showBackButton();
}

void MainMenuController::ShowLeaderBoardOrig() { Log::info("Leaderboard screen opened"); }
void MainMenuController::ShowAchievements() { Log::info("Achievements screen opened"); }

void MainMenuController::Setting_BtnClick() { clickSound(); }

// ---- audio ----

void MainMenuController::clickSound() {
    if (MainAudioSource && BtnClickAudio) MainAudioSource->playOneShot(BtnClickAudio);
}

// The exit and back buttons are switched as a pair, here and in showBackButton(), so that one
// replaces the other.
void MainMenuController::showExitButton() {
    show(ExitBtn, true);
    show(BackBtn, false);
}

void MainMenuController::showBackButton() {
    show(BackBtn, true);
    show(ExitBtn, false);
}

void MainMenuController::check_settings() {
    // The sound switch works by setting the listener volume. Without this exemption, muting the
    // sounds would silence the music too, and the two switches would not be independent.
    if (BGMusicSource) BGMusicSource->ignoresListenerVolume = true;
    // Just a stored 1 means muted; other values count as on. The sound key below is read in the
    // same way.
    const bool musicMuted = SavedKeys::IsMusicMute.read() == 1;
    show(MusicBtnOff, musicMuted);
    show(MusicBtnOn, !musicMuted);
    if (BGMusicSource) BGMusicSource->setVolume(musicMuted ? 0.0f : kMusicVolume);
    const bool soundMuted = SavedKeys::IsSoundMute.read() == 1;
    show(SoundBtnOff, soundMuted);
    show(SoundBtnOn, !soundMuted);
    AudioListener::setVolume(soundMuted ? 0.0f : 1.0f);
}

void MainMenuController::MusicMute_BtnClick() {
    // The key still holds the state before the press, so a stored 1 means this press turns the
    // music on, and 0 is then written.
    const bool nowOn = SavedKeys::IsMusicMute.read() == 1;
    show(MusicBtnOn, nowOn);
    show(MusicBtnOff, !nowOn);
    // Switching on uses kMusicVolumeAfterSwitch, whereas check_settings() restores the music at
    // kMusicVolume. Changing one constant does not change the other case.
    if (BGMusicSource) BGMusicSource->setVolume(nowOn ? kMusicVolumeAfterSwitch : 0.0f);
    SavedKeys::IsMusicMute.write(nowOn ? 0 : 1);
    clickSound();
}

void MainMenuController::SoundMute_BtnClick() {
    const bool nowOn = SavedKeys::IsSoundMute.read() == 1;
    show(SoundBtnOn, nowOn);
    show(SoundBtnOff, !nowOn);
    AudioListener::setVolume(nowOn ? 1.0f : 0.0f);
    SavedKeys::IsSoundMute.write(nowOn ? 0 : 1);
    // Played after the volume change, so the click is requested at full listener volume when
    // sounds come on and at 0 when they go off.
    clickSound();
}

// The value is held in CrossSceneState and not saved here; start() takes it from the slider again.
void MainMenuController::SliderValueChange() {
    if (sensitivitySlider) CrossSceneState::current().sensitivity = sensitivitySlider->value();
}

// ---- name, flag and language ----

void MainMenuController::ShowPlayerNamePopUp() {
    clickSound();
    show(PlayerNamePopup, true);
    // The pending choice starts from the saved flag, so a pick left unconfirmed earlier is
    // dropped.
    CrossSceneState::current().flagChoice = SavedKeys::PlayerFlag.read();
    showTempFlag();
}

// Changes the pending flag and its preview. The saved flag stays the same until setPlayerName()
// writes it.
void MainMenuController::SelectFlag(int index) {
    const std::vector<Picture>* flags = flagSprites();
    if (!flags || index < 0 || index >= static_cast<int>(flags->size())) {
        Log::error("MainMenuController: there is no flag " + std::to_string(index));
        return;
    }
    clickSound();
    CrossSceneState::current().flagChoice = index;
    showTempFlag();
}

void MainMenuController::showTempFlag() {
    const std::vector<Picture>* flags = flagSprites();
    // The range is tested here too, because ShowPlayerNamePopUp() puts the saved number into
    // flagChoice without checking it against the list.
    if (TempFlagImage && flags && CrossSceneState::current().flagChoice >= 0 &&
        CrossSceneState::current().flagChoice < static_cast<int>(flags->size()))
        TempFlagImage->picture = (*flags)[static_cast<size_t>(CrossSceneState::current().flagChoice)];
}

// The list belongs to the team-match script, and without that script the result is null. Callers
// fetch it anew each time and do not keep the pointer.
const std::vector<Picture>* MainMenuController::flagSprites() const {
    return tDMPlayersHandlerScript ? &tDMPlayersHandlerScript->FlagSprites : nullptr;
}

// Saves the pending flag first. applyName() then resets it to 0 if it is not in the list.
void MainMenuController::setPlayerName() {
    SavedKeys::PlayerFlag.write(CrossSceneState::current().flagChoice);
    applyName(CrossSceneState::current().flagChoice);
}

void MainMenuController::applyName(int flag) {
    // Static, so the reference below has an empty list to bind to without copying when there are
    // no flags.
    static const std::vector<Picture> kNoFlags;
    const std::vector<Picture>& flags = flagSprites() ? *flagSprites() : kNoFlags;
    // With 20 flags a stored 25 is reset to 0, both in the saved key and in the pending choice. An
    // empty list gives nothing to judge by, so the stored number is left alone and no picture is
    // set further down.
    if (!flags.empty() && (flag < 0 || flag >= static_cast<int>(flags.size()))) {
        Log::error("MainMenuController: PLAYER_FLAG " + std::to_string(flag) + " is not in the flag list of " +
                   std::to_string(flags.size()) + "; it is reset to the first flag");
        flag = 0;
        CrossSceneState::current().flagChoice = 0;
        SavedKeys::PlayerFlag.write(0);
    }
    // A stored name is shown as the name field would have kept it: an edited store's name of ten
    // thousand characters would run over the top bar.
    std::string name = SavedKeys::PlayerName.readOr(SavedKeys::MenuDefaultPlayerName);
    // The cut affects the displayed text alone; the saved name is not rewritten.
    if (PlayerNameInput) name = InputField::cut(typedText(name), PlayerNameInput->characterLimit());
    if (PlayerNameText) PlayerNameText->text = name;
    if (PlayerNameTextArmory) PlayerNameTextArmory->text = name;
    if (FlagImage && !flags.empty()) FlagImage->picture = flags[static_cast<size_t>(flag)];
}

void MainMenuController::ChangePlayerName() {
    const std::string typed = PlayerNameInput ? PlayerNameInput->text() : std::string();
    // An empty field keeps the name already stored. If there is none, a replacement is saved, so
    // the next start finds a name and does not ask again.
    if (!typed.empty()) SavedKeys::PlayerName.write(typed);
    else if (!SavedKeys::PlayerName.present()) SavedKeys::PlayerName.write(kEmptyNameReplacement);
    // Must follow the write above, because applyName() reads the name back from its key.
    setPlayerName();
    show(PlayerNamePopup, false);
    clickSound();
    // True from a first start until the language pop-up has been shown, so later name changes do
    // not bring that pop-up up again.
    if (languagesetbool) startSequence(languageAfterName());
}

Sequence MainMenuController::languageAfterName() {
    co_await seconds(kLanguageAfterNameSeconds);
    ShowChangeLanguagePanel();
}

void MainMenuController::ShowChangeLanguagePanel() {
    show(PlayerLanguagePopup, true);
    languagesetbool = false;
}

void MainMenuController::SetPlayerLanguage(int tempval) {
    if (LanguageDropDown1 && LanguageDropDown2) {
        // The argument tells which dropdown the player changed: 1 means the first, and other
        // values mean the second. Its value is copied to the other one without notifying, so that
        // the copy does not count as another change.
        if (tempval == 1) LanguageDropDown2->setValueWithoutNotify(LanguageDropDown1->value());
        else LanguageDropDown1->setValueWithoutNotify(LanguageDropDown2->value());
    }
    // Reading the first dropdown is enough once both are set, since by now it holds the new value
    // whichever one was changed.
    if (LanguageDropDown1) SavedKeys::SelectedLanguage_Cus.write(LanguageDropDown1->value());
    clickSound();
}

// ---- grenade match and grants ----

bool MainMenuController::grenadeMatchUnlocked() const { return SavedKeys::grenadeMatchUnlocked().read() == 1; }

// The shared end of both ways to unlock, coins and videos. Running it again is harmless, as it
// writes the same 1 and hides the same objects.
void MainMenuController::unlockGrenadeMatch() {
    SavedKeys::grenadeMatchUnlocked().write(1);
    show(GrenadeLocked, false);
    show(GrenadeUnlockPopup, false);
}

std::string MainMenuController::grenadeUnlockText() {
    return std::to_string(kGrenadeUnlockPrice) + " MENU COINS OR " + std::to_string(kVideosToUnlock) + " VIDEOS";
}

void MainMenuController::ShowGrenadeUnlock() {
    clickSound();
    if (GrenadeUnlockText) GrenadeUnlockText->text = "UNLOCK WITH " + grenadeUnlockText();
    show(GrenadeUnlockPopup, true);
}

void MainMenuController::UnlockGrenadeMode() {
    // A balance equal to the price is accepted. With less, the player is sent to the shop and
    // nothing is charged.
    if (SavedKeys::TotalCoins.read() < kGrenadeUnlockPrice) {
        Shop_btnClick();
        return;
    }
    unlockGrenadeMatch();
    wallet::add(SavedKeys::TotalCoins, -kGrenadeUnlockPrice);
    // Redraws the balance, because the wallet change above does not update the menu's texts
    // itself.
    UpdateCoinsAndText();
}

void MainMenuController::showVideoCount(int count) {
    if (watchedadss) watchedadss->text = std::to_string(count) + "/ " + std::to_string(kVideosToUnlock);
}

// Counts one watched video and unlocks once the total reaches kVideosToUnlock. The comparison is
// >=, so a stored count already above the limit unlocks as well.
void MainMenuController::unlockmode() {
    const int count = wallet::add(SavedKeys::watchedads, 1);
    showVideoCount(count);
    if (count >= kVideosToUnlock) unlockGrenadeMatch();
}

// Grenades and adrenaline have no text to refresh here, unlike the coins and diamonds granted
// below.
void MainMenuController::FreeGrenades() { wallet::add(SavedKeys::TotalGrenadeCount, kFreeGrenades); }
void MainMenuController::freeAdrenaline() { wallet::add(SavedKeys::TotalAdernalineCount, kFreeAdrenaline); }

void MainMenuController::FreeCash() {
    wallet::add(SavedKeys::TotalCoins, kFreeCash);
    UpdateCoinsAndText();
}

void MainMenuController::FreeGems() {
    wallet::add(SavedKeys::TotalDiamonds, kFreeGems);
    UpdateCoinsAndText();
}

void MainMenuController::Reward() {
    const SavedKey<int> key = SavedKeys::levelsCompleted(CrossSceneState::current().menuMode);
    // With 10 entries a stored 8 gives 9, which opens the last one, while a stored 9 gives 10 and
    // is refused below.
    const int next = key.read() + 1;
    // The offer sits on the entry after the highest open one; past the last
    // entry there is nothing left to open.
    if (next >= static_cast<int>(LevelBtns.size())) {
        Log::info("MainMenuController: every level of mode " + std::to_string(CrossSceneState::current().menuMode) +
                  " is already open");
        return;
    }
    // Saved before the rebuild, which reads this key to decide what to unlock. The rebuild then
    // selects the same entry as its highest open level.
    key.write(next);
    LevelBtn_Click(next);
    rebuildLevelList();
}

void MainMenuController::UpdateCoinsAndText() {
    // Starting amounts are granted when the key is absent, not when the balance is 0, so a player
    // who has spent everything does not receive them again.
    if (!SavedKeys::TotalCoins.present()) SavedKeys::TotalCoins.write(startingCoins);
    if (!SavedKeys::TotalDiamonds.present()) SavedKeys::TotalDiamonds.write(StartingDiamonds);
    if (CoinsText) CoinsText->text = std::to_string(SavedKeys::TotalCoins.read());
    if (DiamondText) DiamondText->text = std::to_string(SavedKeys::TotalDiamonds.read());
}
