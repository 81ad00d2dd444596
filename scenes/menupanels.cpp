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
#include "game/menus/playername.h"
#include "game/menus/popupmanager.h"
#include "game/menus/soundmanager.h"
#include "scenes/mainmenuparts.h"
#include "scenes/menuwidgets.h"
#include "scenes/soundtable.h"

using namespace engine;
using namespace menuwidgets;

namespace {

constexpr Colour kTileColour = Colour::fromBytes(40, 60, 100, 255);
constexpr Colour kClaimedColour = Colour::fromBytes(30, 160, 60, 200);
constexpr Vec2 kTileSize{220, 260};
constexpr Vec2 kLevelButtonSize{160, 160};
constexpr float kLevelButtonSpacing = 180.0f;

// The level strip's window: its height, and its margin to either side of the screen.
constexpr float kStripWindowHeight = 220.0f;
constexpr float kStripWindowMargin = 60.0f;

// Makes `rect` cover its parent whatever the screen's aspect.
void stretchOverParent(RectTransform& rect) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
}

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

    SceneObject* daily = panel(scene, "DailyReward", canvas, at(0.5f, 0.5f, 0, 0, 1800, 860), kOverlayColour);
    Transform* d = &daily->transform();
    auto* rewardPanel = daily->addComponent<DailyRewardPanel>();
    label(scene, "Title", d, at(0.5f, 1, 0, -30, 800, 80), "DAILY REWARD", 48);
    for (int day = 1; day <= DailyRewards::kCycleDays; ++day) {
        SceneObject* tile = panel(scene, "Day" + std::to_string(day), d,
                                  at(0, 0.5f, 40 + 250.0f * (day - 1), 40, kTileSize.x, kTileSize.y), kTileColour);
        Transform* t = &tile->transform();
        hiddenPanel(scene, "NextDay", t, kTileSize, kMarkColour);
        hiddenPanel(scene, "Claimed", t, kTileSize, kClaimedColour);
        hiddenPanel(scene, "Available", t, kTileSize, kMarkColour);
        label(scene, "Label", t, at(0.5f, 1, 0, -10, 200, 60), "DAY " + std::to_string(day), 32);
        label(scene, "Grant", t, at(0.5f, 0, 0, 10, 200, 100),
              DailyRewardPanel::grantText(DailyRewardPanel::grantFor(day)), 22);
        rewardPanel->tiles.emplace_back(tile);
    }
    // Index 0 before the first claim, then one per day.
    for (int day = 0; day <= DailyRewards::kCycleDays; ++day) {
        SceneObject* pic = box(scene, "RewardPicture" + std::to_string(day), d, at(1, 1, -160, -30, 120, 120));
        pic->addComponent<Image>()->picture = Picture("daily reward " + std::to_string(day));
        rewardPanel->rewardPictures.emplace_back(pic);
    }
    Button* claim = button(scene, "ClaimButton", d, at(0.5f, 0, 0, 40, 360, 110), "CLAIM", *rewardPanel, "ClaimReward");
    rewardPanel->claimButton = &claim->object();
    rewardPanel->countdownText = label(scene, "Countdown", d, at(0.5f, 0, 0, 170, 400, 70), "00:00:00", 40);

    SceneObject* reward = hiddenPanel(scene, "RewardPanel", d, {900, 500}, kOverlayColour);
    SceneObject* coinsPicture = box(scene, "CoinsPicture", &reward->transform(), at(0.5f, 1, 0, -40, 160, 160));
    coinsPicture->addComponent<Image>()->picture = Picture("coins");
    rewardPanel->popUpPictures.emplace_back(coinsPicture);
    rewardPanel->rewardText = label(scene, "RewardText", &reward->transform(), kCentred, "", 44);
    button(scene, "CloseReward", &reward->transform(), at(0.5f, 0, 0, 30, 300, 100), "OK", *rewardPanel,
           "CloseRewardPanel");
    rewardPanel->rewardPanel = reward;

    // Back first: with the panel open on the main page it puts the exit button back.
    Button* close = button(scene, "CloseButton", d, at(1, 1, -20, -20, 120, 90), "X", menu, "Back_BtnClick");
    close->addListener(*rewardPanel, "CloseDailyReward");
    daily->setActive(false);
    menu.DailyReward = daily;
}

void addLevelMap(Scene& scene, Transform* canvas, SceneObject& mainPage, SceneObject& loadingScreen) {
    // The page covers the whole screen, and the strip's window spans its width
    // less a margin: ten buttons (one scroll step) on a 16:9 screen, fewer on
    // a narrower one; the scroll strip clips the buttons outside it.
    SceneObject* page = panel(scene, kLevelMapName, canvas, kCentred, kOverlayColour);
    stretchOverParent(*page->getComponent<RectTransform>());
    Transform* p = &page->transform();
    label(scene, "Title", p, at(0.5f, 1, 0, -150, 800, 90), "CAMPAIGN", 48);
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

    Button* back = plainButton(scene, "BackButton", p, at(0, 1, 20, -140, 160, 90), "BACK");
    hideOnClick(back, page);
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
    SceneObject* dialog = panel(scene, "Dialog", &holder->transform(), at(0.5f, 0.5f, 0, 0, 1000, 520), kOverlayColour);
    auto* popups = holder->addComponent<PopUpManager>();
    Transform* d = &dialog->transform();
    popups->heading = label(scene, "Heading", d, at(0.5f, 1, 0, -30, 900, 80), "", 48);
    popups->description = label(scene, "Description", d, kCentred, "", 36);
    popups->yes = plainButton(scene, "Yes", d, at(0, 0, 80, 40, 300, 110), "YES");
    popups->no = plainButton(scene, "No", d, at(1, 0, -80, 40, 300, 110), "NO");
    dialog->setActive(false);

    Transform* m = &mainPage.transform();
    popups->rateButton = plainButton(scene, "RateButton", m, at(1, 0, -40, 160, 200, 90), "RATE");
    popups->moreButton = plainButton(scene, "MoreButton", m, at(1, 0, -260, 160, 200, 90), "MORE");
    popups->privacyButton = plainButton(scene, "PrivacyButton", m, at(1, 0, -480, 160, 200, 90), "PRIVACY");
    popups->_mainMenuScreen = &mainPage;
    // The exit button asks first.
    if (menu.ExitBtn)
        if (auto* exit = menu.ExitBtn->getComponent<Button>())
            exit->addListener(*popups, "onMainButtonClicked", "Exit");
}

void addSettingsAndAudio(Scene& scene, Transform* canvas, SceneObject& mainPage, MainMenuController& menu) {
    SceneObject* panelObj = panel(scene, kSettingsName, canvas, at(0.5f, 0.5f, 0, 0, 1000, 700), kOverlayColour);
    Transform* p = &panelObj->transform();
    auto* settings = panelObj->addComponent<GameSettingS>();
    label(scene, "Title", p, at(0.5f, 1, 0, -30, 600, 80), "SETTINGS", 48);
    Button* on = button(scene, "SoundOnButton", p, at(0.5f, 0.5f, -180, 160, 300, 100), "", *settings, "SoundOnOff", 1);
    settings->SoundOn = &label(scene, "SoundOn", &on->object().transform(), kCentred, "SOUND ON", 32)->object();
    Button* off =
        button(scene, "SoundOffButton", p, at(0.5f, 0.5f, -180, 160, 300, 100), "", *settings, "SoundOnOff", 0);
    settings->SoundOff = &label(scene, "SoundOff", &off->object().transform(), kCentred, "SOUND OFF", 32)->object();
    Button* music =
        button(scene, "MusicButton", p, at(0.5f, 0.5f, -180, 20, 300, 100), "MUSIC", *settings, "MusicButton");
    settings->MusicTickSign = hiddenPanel(scene, "MusicTick", &music->object().transform(), {60, 60}, kMarkColour);
    Button* vib = button(scene, "VibrationButton", p, at(0.5f, 0.5f, -180, -120, 300, 100), "VIBRATION", *settings,
                         "vibrationButton");
    settings->vibrationTickSign =
        hiddenPanel(scene, "VibrationTick", &vib->object().transform(), {60, 60}, kMarkColour);
    settings->ButtonAudioSource = menu.MainAudioSource;
    settings->BGAudioSource = menu.BGMusicSource;
    hideOnClick(plainButton(scene, "CloseButton", p, at(1, 1, -20, -20, 120, 90), "X"), panelObj);
    panelObj->setActive(false);

    Button* open = button(scene, "SettingsButton", &mainPage.transform(), at(1, 1, -360, -180, 180, 90), "SETTINGS",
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
    voiceOver->clips = soundtable::numbered("SoundManager clips");

    // The main page's character wears a random name on its tag.
    if (SceneObject* character = scene.find("Character")) {
        auto* named = character->addComponent<PlayerName>();
        named->textName =
            label(scene, "CharacterName", &mainPage.transform(), at(0.5f, 0.5f, 350, 220, 400, 70), "", 36);
    }
}

}  // namespace mainmenuparts
