// The main menu's daily-reward panel, level map, yes/no dialog and settings.
#include <string>

#include "engine/audio/audiosource.h"
#include "engine/objects/template.h"
#include "engine/objects/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/scrollrect.h"
#include "engine/ui/text.h"
#include "game/menus/dailyrewardpanel.h"
#include "game/menus/dailyrewards.h"
#include "game/menus/gamesettings.h"
#include "game/menus/levelsunlock.h"
#include "game/menus/mainmenucontroller.h"
#include "game/menus/menumanager.h"
#include "game/menus/playername.h"
#include "game/menus/popupmanager.h"
#include "game/menus/soundmanager.h"
#include "scenes/mainmenuparts.h"
#include "scenes/menuwidgets.h"

using namespace engine;
using namespace menuwidgets;

namespace {

constexpr Colour kTileColour = Colour::fromBytes(40, 60, 100, 255);
constexpr Colour kClaimedColour = Colour::fromBytes(30, 160, 60, 200);
constexpr Vec2 kTileSize{200, 240};
constexpr Vec2 kLevelButtonSize{160, 160};
constexpr float kLevelButtonSpacing = 180.0f;
constexpr int kVoiceClips = 3;
constexpr float kVoiceClipLength = 2.0f;
constexpr const char* kOtherGameButtonName = "OtherGameButton";

// The level strip's window: its height, and its margin to either side of the screen.
constexpr float kStripWindowHeight = 220.0f;
constexpr float kStripWindowMargin = 60.0f;

SceneObject* hiddenPanel(Scene& scene, const std::string& name, Transform* parent, Vec2 size, Colour colour) {
    SceneObject* o = panel(scene, name, parent, {{0.5f, 0.5f}, {0, 0}, size}, colour);
    o->setActive(false);
    return o;
}

void hideOnClick(Button* b, SceneObject* target) {
    Ref<SceneObject> ref(target);
    b->addListener([ref] {
        if (ref) ref->setActive(false);
    });
}

// A level button of the map: current mark, lock, open mark, and the label
// holder whose child 0 is the label text.
Template levelButtonTemplate() {
    return Template("LevelButton", [](SceneObject& root) {
        auto* rect = root.addComponent<RectTransform>();
        rect->sizeDelta = kLevelButtonSize;
        // Laid out from the strip's left edge.
        rect->anchorMin = {0, 0.5f};
        rect->anchorMax = {0, 0.5f};
        rect->pivot = {0, 0.5f};
        root.addComponent<Image>()->colour = kTileColour;
        root.addComponent<Button>();
        SceneObject* current = createObject("Current", &root.transform());
        current->addComponent<Image>()->colour = kMarkColour;
        current->setActive(false);
        createObject("Lock", &root.transform())->addComponent<Image>()->colour = kLockColour;
        SceneObject* open = createObject("Open", &root.transform());
        open->addComponent<Image>()->colour = kClaimedColour;
        open->setActive(false);
        SceneObject* label = createObject("Label", &root.transform());
        createObject("Text", &label->transform())->addComponent<Text>()->fontSize = 48;
    });
}

}  // namespace

namespace mainmenuparts {

void addDailyReward(Scene& scene, Transform* canvas, MainMenuController& menu) {
    // The reward's state and clock outlive this scene; a later menu's copy steps aside.
    scene.createObject("DailyRewards")->addComponent<DailyRewards>();

    const Overlay o = overlay(scene, "DailyReward", canvas, {1600, 760}, kOverlayColour, kTopBarHeight);
    SceneObject* daily = o.backdrop;
    Transform* d = &o.window->transform();
    auto* rewardPanel = daily->addComponent<DailyRewardPanel>();
    label(scene, "Title", d, at(0.5f, 1, 0, -30, 800, 80), "DAILY REWARD", 48);
    for (int day = 1; day <= DailyRewards::kCycleDays; ++day) {
        SceneObject* tile = panel(scene, "Day" + std::to_string(day), d,
                                  at(0, 0.5f, 55 + 215.0f * (day - 1), 40, kTileSize.x, kTileSize.y), kTileColour);
        Transform* t = &tile->transform();
        hiddenPanel(scene, "NextDay", t, kTileSize, kMarkColour);
        hiddenPanel(scene, "Claimed", t, kTileSize, kClaimedColour);
        hiddenPanel(scene, "Available", t, kTileSize, kMarkColour);
        label(scene, "Label", t, at(0.5f, 1, 0, -10, 180, 60), "DAY " + std::to_string(day), 32);
        label(scene, "Grant", t, at(0.5f, 0, 0, 10, 180, 100),
              DailyRewardPanel::grantText(DailyRewardPanel::grantFor(day)), 22);
        rewardPanel->tiles.emplace_back(tile);
    }
    // Index 0 before the first claim, then one per day.
    for (int day = 0; day <= DailyRewards::kCycleDays; ++day) {
        SceneObject* pic = box(scene, "RewardPicture" + std::to_string(day), d, at(1, 1, -140, -20, 100, 100));
        pic->addComponent<Image>()->picture = Picture("daily reward " + std::to_string(day));
        rewardPanel->rewardPictures.emplace_back(pic);
    }
    Button* claim = button(scene, "ClaimButton", d, at(0.5f, 0, 0, 30, 360, 100), "CLAIM", *rewardPanel, "ClaimReward");
    rewardPanel->claimButton = &claim->object();
    rewardPanel->countdownText = label(scene, "Countdown", d, at(0.5f, 0, 0, 150, 400, 60), "00:00:00", 40);

    // Back first: with the panel open on the main page it puts the exit button back.
    Button* close = button(scene, "CloseButton", d, at(1, 1, -20, -20, 100, 80), "X", menu, "Back_BtnClick");
    close->addListener(*rewardPanel, "CloseDailyReward");
    closeKey(menu, close);

    const Overlay r = overlay(scene, "RewardPanel", &daily->transform(), {900, 500}, kOverlayColour);
    SceneObject* reward = r.backdrop;
    Transform* rw = &r.window->transform();
    reward->setActive(false);
    SceneObject* coinsPicture = box(scene, "CoinsPicture", rw, at(0.5f, 1, 0, -40, 160, 160));
    coinsPicture->addComponent<Image>()->picture = Picture("coins");
    rewardPanel->popUpPictures.emplace_back(coinsPicture);
    rewardPanel->rewardText = label(scene, "RewardText", rw, at(0.5f, 0.5f, 0, -20, 800, 80), "", 44);
    closeKey(menu,
             button(scene, "CloseReward", rw, at(0.5f, 0, 0, 30, 300, 100), "OK", *rewardPanel, "CloseRewardPanel"));
    rewardPanel->rewardPanel = reward;
    daily->setActive(false);
    menu.DailyReward = daily;
}

void addLevelMap(Scene& scene, Transform* canvas, SceneObject& mainPage, SceneObject& loadingScreen,
                 MainMenuController& menu) {
    // The page covers the whole screen, and the strip's window spans its width
    // less a margin: ten buttons (one scroll step) on a 16:9 screen, fewer on
    // a narrower one; the scroll strip clips the buttons outside it.
    const Overlay o = overlay(scene, kLevelMapName, canvas, {0, 0}, kOverlayColour, kTopBarHeight);
    stretch(o.window);
    SceneObject* page = o.backdrop;
    Transform* p = &o.window->transform();
    label(scene, "Title", p, at(0.5f, 1, 0, -30, 800, 90), "CAMPAIGN", 48);
    SceneObject* viewport =
        box(scene, "Viewport", p, at(0.5f, 0.5f, 0, 0, -2 * kStripWindowMargin, kStripWindowHeight));
    viewport->getComponent<RectTransform>()->anchorMin.x = 0;
    viewport->getComponent<RectTransform>()->anchorMax.x = 1;
    SceneObject* strip = box(scene, "Content", &viewport->transform(), at(0, 0.5f, 0, 0, 0, 200));
    auto* scroll = viewport->addComponent<ScrollRect>();
    scroll->content = strip->getComponent<RectTransform>();
    scroll->vertical = false;
    // Outside the page: the map is built when the menu starts, and a picked
    // level's load goes on whatever the page does meanwhile.
    auto* map = scene.createObject("LevelsUnlock")->addComponent<LevelsUnlock>();
    map->levelButton = levelButtonTemplate();
    map->scrollViewContent = &strip->transform();
    map->_contentTransform = strip->getComponent<RectTransform>();
    map->loadingPanel = &loadingScreen;
    map->buttonSpacing = kLevelButtonSpacing;

    Button* back = plainButton(scene, "BackButton", p, at(0, 1, 20, -30, 160, 90), "BACK");
    hideOnClick(back, page);
    closeKey(menu, back);
    Ref<SceneObject> pageRef(page);
    Button* open =
        plainButton(scene, "CampaignButton", &mainPage.transform(), at(0.5f, 0.5f, 0, -120, 420, 110), "CAMPAIGN");
    open->addListener([pageRef] {
        if (pageRef) pageRef->setActive(true);
    });
    page->setActive(false);
}

void addPopUps(Scene& scene, Transform* canvas, SceneObject& mainPage, MainMenuController& menu) {
    SceneObject* holder = box(scene, "PopUpManager", canvas, kCentred);
    stretch(holder, 0, 0, 0, kTopBarHeight);
    const Overlay o = overlay(scene, "Dialog", &holder->transform(), {1000, 520}, kOverlayColour);
    SceneObject* dialog = o.backdrop;
    auto* popups = holder->addComponent<PopUpManager>();
    Transform* d = &o.window->transform();
    popups->heading = label(scene, "Heading", d, at(0.5f, 1, 0, -30, 900, 80), "", 48);
    popups->description = label(scene, "Description", d, at(0.5f, 0.5f, 0, 20, 900, 120), "", 36);
    popups->yes = plainButton(scene, "Yes", d, at(0, 0, 80, 40, 300, 110), "YES");
    popups->no = plainButton(scene, "No", d, at(1, 0, -80, 40, 300, 110), "NO");
    closeKey(menu, popups->no.get());
    dialog->setActive(false);

    Transform* m = &mainPage.transform();
    popups->rateButton = plainButton(scene, "RateButton", m, at(1, 0, -30, 30, 200, 90), "RATE");
    popups->moreButton = plainButton(scene, "MoreButton", m, at(1, 0, -250, 30, 200, 90), "MORE");
    popups->privacyButton = plainButton(scene, "PrivacyButton", m, at(1, 0, -470, 30, 200, 90), "PRIVACY");
    popups->_mainMenuScreen = &mainPage;
    if (Transform* other = canvas->find(std::string(kSettingsName) + "/Window/" + kOtherGameButtonName))
        if (auto* b = other->object().getComponent<Button>()) b->addListener(*popups, "newGame");
    // The exit button asks first.
    if (menu.ExitBtn)
        if (auto* exit = menu.ExitBtn->getComponent<Button>())
            exit->addListener(*popups, "onMainButtonClicked", "Exit");
}

void addSettingsAndAudio(Scene& scene, Transform* canvas, SceneObject& mainPage, MainMenuController& menu,
                         GameSettingS& settings) {
    const Overlay o = overlay(scene, kSettingsName, canvas, {1000, 680}, kOverlayColour, kTopBarHeight);
    SceneObject* panelObj = o.backdrop;
    Transform* p = &o.window->transform();
    label(scene, "Title", p, at(0.5f, 1, 0, -30, 600, 80), "SETTINGS", 48);
    // The sound switch is two buttons shown in turn: the one shown says the
    // state, and pressing it turns the sound the other way.
    Button* on = button(scene, "SoundOnButton", p, at(0.5f, 0.5f, -230, 130, 380, 100), "SOUND ON", settings,
                        "SoundOnOff", GameSettingS::kOff);
    settings.SoundOn = &on->object();
    Button* off = button(scene, "SoundOffButton", p, at(0.5f, 0.5f, -230, 130, 380, 100), "SOUND OFF", settings,
                         "SoundOnOff", GameSettingS::kOn);
    settings.SoundOff = &off->object();
    Button* music =
        button(scene, "MusicButton", p, at(0.5f, 0.5f, -230, 0, 380, 100), "MUSIC", settings, "MusicButton");
    settings.MusicTickSign =
        panel(scene, "MusicTick", &music->object().transform(), at(1, 0.5f, -20, 0, 44, 44), kMarkColour);
    Button* vib = button(scene, "VibrationButton", p, at(0.5f, 0.5f, -230, -130, 380, 100), "VIBRATION", settings,
                         "vibrationButton");
    settings.vibrationTickSign =
        panel(scene, "VibrationTick", &vib->object().transform(), at(1, 0.5f, -20, 0, 44, 44), kMarkColour);
    settings.ButtonAudioSource = menu.MainAudioSource;
    settings.BGAudioSource = menu.BGMusicSource;

    // The language and the links.
    button(scene, "LanguageButton", p, at(0.5f, 0.5f, 230, 130, 380, 100), "LANGUAGE", menu, "ShowChangeLanguagePanel");
    if (MenuManager* strip = scene.findObjectOfType<MenuManager>(true))
        button(scene, "RateUsButton", p, at(0.5f, 0.5f, 230, 0, 380, 100), "RATE US", *strip, "RateUsLink");
    // The pop-ups bind it: they are built after the settings, over them.
    plainButton(scene, kOtherGameButtonName, p, at(0.5f, 0.5f, 230, -130, 380, 100), "OUR OTHER GAME");

    Button* close = plainButton(scene, "CloseButton", p, at(1, 1, -20, -20, 100, 80), "X");
    hideOnClick(close, panelObj);
    closeKey(menu, close);
    panelObj->setActive(false);

    Button* open = button(scene, "SettingsButton", &mainPage.transform(), at(1, 1, -370, -30, 180, 90), "SETTINGS",
                          menu, "Setting_BtnClick");
    Ref<SceneObject> settingsRef(panelObj);
    open->addListener([settingsRef] {
        if (settingsRef) settingsRef->setActive(true);
    });

    SceneObject* voice = scene.createObject("VoiceOver");
    auto* voiceSource = voice->addComponent<AudioSource>();
    voiceSource->playOnAwake = false;
    auto* voiceOver = voice->addComponent<SoundManager>();
    voiceOver->audioSource = voiceSource;
    for (int i = 1; i <= kVoiceClips; ++i)
        voiceOver->clips.emplace_back("voice " + std::to_string(i), kVoiceClipLength);

    // The main page's character wears a random name on its tag.
    if (SceneObject* character = scene.find("Character")) {
        auto* named = character->addComponent<PlayerName>();
        named->textName =
            label(scene, "CharacterName", &mainPage.transform(), at(0.5f, 0.5f, 420, 150, 300, 60), "", 36);
    }
}

}  // namespace mainmenuparts
