// The main menu: a stack of pages (main page, weapons page, mode page with its
// level list) that ends in loading a gameplay scene, four overlay panels, the
// player's name, flag and language pop-ups, the menu wallet, the music and
// sound switches, the grenade-match lock and its two unlocks, and the rewarded
// grants. Its choices go to the cross-scene statics below and to saved keys.
// The roster of the team match lives in the same scene: the menu shows its
// flag pictures, and tells it to stop when the player backs out of its panel.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/ui/picture.h"
#include "game/core/crossscenestate.h"

namespace engine {
class AudioSource;
class Button;
class Dropdown;
class Image;
class InputField;
class SceneObject;
class ScreenShake;
class Slider;
class Text;
}  // namespace engine

class TDMPlayersHandlerScript;

class MainMenuController : public engine::Component {
    FPS_COMPONENT(MainMenuController)
public:
    static constexpr int kGrenadeUnlockPrice = 40000;
    static constexpr int kVideosToUnlock = 10;
    static constexpr float kModeLockSeconds = 1.3f;
    static constexpr float kLanguageAfterNameSeconds = 0.5f;
    static constexpr int kFreeCash = 1000;
    static constexpr int kFreeGems = 5;
    static constexpr int kFreeGrenades = 2;
    static constexpr int kFreeAdrenaline = 2;
    static constexpr float kMusicVolume = 0.4f;
    // Switching the music back on plays it a little quieter than the start does.
    static constexpr float kMusicVolumeAfterSwitch = 0.3f;
    static constexpr int kComingSoonMode = 3;
    static constexpr const char* kEmptyNameReplacement = "Player";

    // Children of a level entry.
    static constexpr int kSelectionMarkChild = 0;
    static constexpr int kLevelLockChild = 2;


    MainMenuController();


    static const engine::FieldTable& publishedFields();

    void awake() override;
    void start() override;
    // The Escape key is the menu's back key.
    void update() override;

    // Page stack.
    void MainMenuNext_BtnClick();
    void WeaponsNext_BtnClick();
    void weaponBtn_click(int index);
    void Mode_BtnClick(int Val);
    void LevelBtn_Click(int Val);
    void LevelNext_BtnClick();
    void Back_BtnClick();
    // The mode page's team-match entries open the team-match panel one page deeper.
    void ShowTeamMatchPanel();
    // The grenade match's entry: its team-match panel once unlocked, else what unlocks it.
    void ShowGrenadeMatchPanel();

    // Overlays.
    void DailyRewardBTn_click();
    void Shop_btnClick();
    void ShowArmoryPanel();
    void ShowLeaderBoard();
    void visiShopForGuns(int inde);
    void ShowLeaderBoardOrig();
    void ShowAchievements();
    void Setting_BtnClick();

    // Audio.
    void MusicMute_BtnClick();
    void SoundMute_BtnClick();
    void check_settings();
    void SliderValueChange();

    // Name, flag and language.
    void ShowPlayerNamePopUp();
    // A flag of the pop-up's flag list: held in `TempFlagIndex` until the name is applied.
    void SelectFlag(int index);
    void ChangePlayerName();
    void setPlayerName();
    void ShowChangeLanguagePanel();
    void SetPlayerLanguage(int tempval);

    // Grenade match and rewarded grants.
    void UnlockGrenadeMode();
    void unlockmode();
    // A press on the locked grenade-match entry: says what unlocks it.
    void ShowGrenadeUnlock();
    // What unlocks the grenade match, from its two rules ("40000 MENU COINS OR 10 VIDEOS").
    static std::string grenadeUnlockText();
    void FreeGrenades();
    void freeAdrenaline();
    void FreeCash();
    void FreeGems();
    void Reward();

    void UpdateCoinsAndText();

    // Pages.
    engine::Ref<engine::SceneObject> MainMenuPanel;
    engine::Ref<engine::SceneObject> WeaponSelection;
    engine::Ref<engine::SceneObject> ModeSelection;
    engine::Ref<engine::SceneObject> LevelsPanel;
    // Overlays.
    engine::Ref<engine::SceneObject> DailyReward;
    engine::Ref<engine::SceneObject> ShopPanel;
    engine::Ref<engine::SceneObject> PlayerArmoryPanel;
    engine::Ref<engine::SceneObject> PlayerLeaderBoard;
    engine::Ref<engine::SceneObject> TDM_Panel;
    engine::Ref<engine::SceneObject> ComingSoon;
    // Mode buttons 0 to 3, each with an animator; child 0 is the selection mark.
    std::vector<engine::Ref<engine::Button>> ModeBtns;
    engine::Ref<engine::SceneObject> GrenadeLocked;
    // The level list: child 0 the selection mark, child 2 the lock, a text child the label.
    std::vector<engine::Ref<engine::Button>> LevelBtns;
    // One skip-level offer per level entry.
    std::vector<engine::Ref<engine::SceneObject>> WatchVideoButton;
    engine::Ref<engine::Button> LevelNextBtn;
    std::vector<engine::Ref<engine::Button>> WeaponButton;
    engine::Ref<engine::Text> CoinsText;
    engine::Ref<engine::Text> DiamondText;
    int startingCoins = 0;
    int StartingDiamonds = 0;
    engine::Ref<engine::AudioSource> BGMusicSource;
    engine::Ref<engine::AudioSource> MainAudioSource;
    engine::AudioClip BtnClickAudio;
    engine::Ref<engine::SceneObject> MusicBtnOn;
    engine::Ref<engine::SceneObject> MusicBtnOff;
    engine::Ref<engine::SceneObject> SoundBtnOn;
    engine::Ref<engine::SceneObject> SoundBtnOff;
    engine::Ref<engine::Slider> sensitivitySlider;
    engine::Ref<engine::SceneObject> LoadingScreen;
    // Exactly one of the two is visible.
    engine::Ref<engine::SceneObject> BackBtn;
    engine::Ref<engine::SceneObject> ExitBtn;
    engine::Ref<engine::SceneObject> PlayerNamePopup;
    engine::Ref<engine::SceneObject> PlayerLanguagePopup;
    engine::Ref<engine::InputField> PlayerNameInput;
    engine::Ref<engine::Dropdown> LanguageDropDown1;
    engine::Ref<engine::Dropdown> LanguageDropDown2;
    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::Text> PlayerNameTextArmory;
    engine::Ref<engine::Image> FlagImage;
    // The team-match roster: its flag list, and the start it drops when the player backs out.
    engine::Ref<TDMPlayersHandlerScript> tDMPlayersHandlerScript;
    engine::Ref<engine::Text> watchedadss;
    // The pop-up a press on the grenade-match lock opens, and its text.
    engine::Ref<engine::SceneObject> GrenadeUnlockPopup;
    engine::Ref<engine::Text> GrenadeUnlockText;
    // The name pop-up's picture of the flag held in `TempFlagIndex`.
    engine::Ref<engine::Image> TempFlagImage;
    // The close control of each overlay, topmost first: the Escape key presses
    // the first one that is shown, and is the back button when none is.
    std::vector<engine::Ref<engine::Button>> overlayCloseButtons;
    // Kept for the scene author; the menu itself does not use them.
    engine::Ref<engine::SceneObject> GrenadeNotEnoughCash;
    engine::Ref<engine::SceneObject> videoNotAvailible;
    engine::Ref<engine::ScreenShake> cameraShake;
    bool shakeCamera = false;

    // The mode whose level list is open, -1 for none.
    int ModeSelected = -1;
    // Depth of the page stack: 0 main page, 1 weapons, 2 modes, 3 a level list or the team-match panel.
    int backBtnCounter = 0;
    // Mode buttons are locked while their animation runs.
    bool ModeAnim = false;
    // Open the language pop-up after the name pop-up.
    bool languagesetbool = false;

private:
    void clickSound();
    void showExitButton();
    void showBackButton();
    bool visible(const engine::Ref<engine::SceneObject>& panel) const;
    bool otherOverlayVisible(const engine::Ref<engine::SceneObject>& panel) const;
    void showOverlay(const engine::Ref<engine::SceneObject>& panel);
    void openLevelList(int mode);
    void closeLevelList();
    void modeTrigger(int button, const char* trigger);
    void rebuildLevelList();
    void showVideoCount(int count);
    void unlockGrenadeMatch();
    bool grenadeMatchUnlocked() const;
    const std::vector<engine::Picture>* flagSprites() const;
    void applyName(int flag);
    void showTempFlag();
    engine::Sequence unlockModeButtons();
    engine::Sequence languageAfterName();
};
