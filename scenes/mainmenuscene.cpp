#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audiosource.h"
#include "engine/objects/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/inputfield.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/analyticsstartup.h"
#include "game/core/loading.h"
#include "game/menus/mainmenucontroller.h"
#include "game/menus/menumanager.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "scenes/levelbuilders.h"
#include "scenes/mainmenuparts.h"
#include "scenes/menuwidgets.h"
#include "scenes/scenebuilders.h"
#include "scenes/scenecamera.h"
#include "scenes/soundtable.h"
#include "scenes/teammatchpanel.h"

using namespace engine;
using namespace menuwidgets;

namespace {

constexpr Colour kPageColour = Colour::fromBytes(20, 28, 44, 255);
constexpr int kModeButtons = 4;
constexpr int kLevelEntries = 10;
constexpr int kWeaponButtons = 4;
// The main-menu sensitivity slider's range.
constexpr float kSensitivityMin = 1.0f;
constexpr float kSensitivityMax = 10.0f;
constexpr float kSensitivityStart = 5.0f;
const char* const kLanguages[] = {"English", "Espanol", "Francais", "Deutsch", "Portugues"};
const char* const kModeNames[kModeButtons] = {"MISSION 1", "MISSION 2", "MISSION 3", "COMING SOON"};

// A hidden mark over its parent (selection marks, locks).
SceneObject* mark(Scene& scene, const std::string& name, Transform* parent, Vec2 size, Colour colour, bool on) {
    SceneObject* o = panel(scene, name, parent, {{0.5f, 0.5f}, {0, 0}, size}, colour);
    o->setActive(on);
    return o;
}

// A close control: the menu's back decision first (it puts the exit button
// back on the main page), then the panel goes away.
void closeButton(Scene& scene, SceneObject& panelObj, MainMenuController& menu) {
    Button* b =
        button(scene, "CloseButton", &panelObj.transform(), at(1, 1, -20, -20, 120, 90), "X", menu, "Back_BtnClick");
    Ref<SceneObject> target(&panelObj);
    b->addListener([target] {
        if (target) target->setActive(false);
    });
}

struct Audio {
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
};

Audio addAudio(Scene& scene, MainMenuController& menu) {
    Audio a;
    SceneObject* music = scene.createObject("MenuMusic");
    a.music = music->addComponent<AudioSource>();
    a.music->clip = soundtable::clip("BGMusicSource");
    a.music->setLoop(true);
    SceneObject* effects = scene.createObject("MenuEffects");
    a.effects = effects->addComponent<AudioSource>();
    a.effects->playOnAwake = false;
    menu.BGMusicSource = a.music;
    menu.MainAudioSource = a.effects;
    menu.BtnClickAudio = soundtable::clip("BtnClickAudio");
    return a;
}

// The strip along the top: both wallets, the player's name and flag, the
// team-match statistics, and the back and exit buttons.
void addTopBar(Scene& scene, Transform* canvas, MainMenuController& menu, MenuManager& strip) {
    SceneObject* bar = panel(scene, "TopBar", canvas, at(0.5f, 1, 0, 0, 1920, 120), kOverlayColour);
    Transform* t = &bar->transform();
    Button* back = button(scene, "BackBtn", t, at(0, 0.5f, 20, 0, 140, 90), "BACK", menu, "Back_BtnClick");
    menu.BackBtn = &back->object();
    Button* exit = plainButton(scene, "ExitBtn", t, at(0, 0.5f, 20, 0, 140, 90), "EXIT");
    menu.ExitBtn = &exit->object();
    SceneObject* flag = box(scene, "FlagImage", t, at(0, 0.5f, 180, 0, 90, 60));
    menu.FlagImage = flag->addComponent<Image>();
    menu.PlayerNameText = label(scene, "PlayerNameText", t, at(0, 0.5f, 290, 0, 360, 80), "");
    button(scene, "ChangeNameButton", t, at(0, 0.5f, 660, 0, 100, 80), "EDIT", menu, "ShowPlayerNamePopUp");

    // Each figure with its caption underneath.
    auto figure = [&](const char* name, const char* caption, Transform* parent, Place place, const char* initial) {
        Text* value = label(scene, name, parent, place, initial);
        Place under = place;
        under.offset.y -= 38;
        under.size.y = 30;
        label(scene, std::string(name) + "Caption", parent, under, caption, 18);
        return value;
    };
    menu.CoinsText = figure("MenuCoins", "COINS", t, at(1, 0.5f, -760, 10, 200, 70), "0");
    menu.DiamondText = figure("MenuDiamonds", "GEMS", t, at(1, 0.5f, -560, 10, 160, 70), "0");
    strip.coinsText = figure("ShopCoins", "SHOP COINS", t, at(1, 0.5f, -340, 10, 200, 70), "0");
    strip.daimondtext = figure("ShopDiamonds", "SHOP GEMS", t, at(1, 0.5f, -140, 10, 160, 70), "0");

    SceneObject* stats = box(scene, "Statistics", canvas, at(0, 0, 20, 20, 600, 100));
    Transform* s = &stats->transform();
    strip.totalKills = figure("TotalKills", "KILLS", s, at(0, 0.5f, 0, 10, 180, 70), "0");
    strip.totalMatches = figure("TotalMatches", "MATCHES", s, at(0, 0.5f, 200, 10, 180, 70), "0");
    strip.winingPercentage = figure("WiningPercentage", "WINS", s, at(0, 0.5f, 400, 10, 180, 70), "0%");
}

SceneObject* addMainPage(Scene& scene, Transform* canvas, MainMenuController& menu) {
    SceneObject* page = box(scene, "MainMenuPanel", canvas, kCentred);
    Transform* p = &page->transform();
    button(scene, "PlayButton", p, at(0.5f, 0.5f, 0, 60, 420, 140), "PLAY", menu, "MainMenuNext_BtnClick");
    button(scene, "DailyRewardButton", p, at(0, 1, 40, -180, 300, 90), "DAILY REWARD", menu, "DailyRewardBTn_click");
    button(scene, "ShopButton", p, at(0, 1, 40, -290, 300, 90), "SHOP", menu, "Shop_btnClick");
    button(scene, "ArmoryButton", p, at(0, 1, 40, -400, 300, 90), "PROFILE", menu, "ShowArmoryPanel");
    button(scene, "LeaderboardButton", p, at(0, 1, 40, -510, 300, 90), "LEADERBOARD", menu, "ShowLeaderBoard");
    // The two audio switches, each with its on and off picture.
    Button* music = button(scene, "MusicSwitch", p, at(1, 1, -40, -180, 140, 90), "", menu, "MusicMute_BtnClick");
    menu.MusicBtnOn = &label(scene, "MusicOn", &music->object().transform(), kCentred, "MUSIC ON", 24)->object();
    menu.MusicBtnOff = &label(scene, "MusicOff", &music->object().transform(), kCentred, "MUSIC OFF", 24)->object();
    Button* sound = button(scene, "SoundSwitch", p, at(1, 1, -200, -180, 140, 90), "", menu, "SoundMute_BtnClick");
    menu.SoundBtnOn = &label(scene, "SoundOn", &sound->object().transform(), kCentred, "SOUND ON", 24)->object();
    menu.SoundBtnOff = &label(scene, "SoundOff", &sound->object().transform(), kCentred, "SOUND OFF", 24)->object();
    menu.MainMenuPanel = page;
    return page;
}

void addWeaponsPage(Scene& scene, Transform* canvas, MainMenuController& menu) {
    SceneObject* page = panel(scene, "WeaponSelection", canvas, kCentred, kPageColour);
    Transform* p = &page->transform();
    label(scene, "Title", p, at(0.5f, 1, 0, -160, 800, 90), "CHOOSE YOUR LOADOUT", 48);
    for (int i = 0; i < kWeaponButtons; ++i) {
        Button* b = plainButton(scene, "WeaponButton" + std::to_string(i), p,
                                at(0.5f, 0.5f, -480 + 320.0f * i, 100, 280, 200), "");
        mark(scene, "Selected", &b->object().transform(), {280, 200}, kMarkColour, i == 0);
        label(scene, "Caption", &b->object().transform(), kCentred, "SLOT " + std::to_string(i + 1), 32);
        b->addListener(menu, "weaponBtn_click", i);
        menu.WeaponButton.emplace_back(b);
    }
    label(scene, "SensitivityLabel", p, at(0.5f, 0.5f, -420, -140, 300, 60), "SENSITIVITY", 28);
    SceneObject* slider = box(scene, "SensitvitySlider", p, at(0.5f, 0.5f, 80, -140, 600, 40));
    auto* s = slider->addComponent<Slider>();
    s->setRange(kSensitivityMin, kSensitivityMax);
    s->setValueWithoutNotify(kSensitivityStart);
    Ref<MainMenuController> target(&menu);
    s->addListener([target](float) {
        if (target) target->SliderValueChange();
    });
    menu.SensitvitySlider = s;
    button(scene, "NextButton", p, at(1, 0, -60, 60, 300, 110), "NEXT", menu, "WeaponsNext_BtnClick");
    menu.WeaponSelection = page;
    page->setActive(false);
}

// The mode page: four mode buttons, the level list of the open mode with its
// skip-level offers, the team-match entries and the grenade-match lock.
void addModePage(Scene& scene, Transform* canvas, MainMenuController& menu) {
    SceneObject* page = panel(scene, "ModeSelection", canvas, kCentred, kPageColour);
    Transform* p = &page->transform();
    for (int i = 0; i < kModeButtons; ++i) {
        Button* b =
            plainButton(scene, "ModeButton" + std::to_string(i), p, at(0, 1, 60, -180 - 130.0f * i, 360, 110), "");
        mark(scene, "Selected", &b->object().transform(), {360, 110}, kMarkColour, false);
        label(scene, "Caption", &b->object().transform(), kCentred, kModeNames[i], 32);
        b->object().addComponent<Animator>();
        b->addListener(menu, "Mode_BtnClick", i);
        menu.ModeBtns.emplace_back(b);
    }

    SceneObject* levels = box(scene, "LevelsPanel", p, at(0.5f, 0.5f, 160, 40, 1200, 560));
    Transform* l = &levels->transform();
    for (int i = 0; i < kLevelEntries; ++i) {
        const float x = -480 + 240.0f * (i % 5);
        const float y = i < 5 ? 140.0f : -80.0f;
        Button* b = plainButton(scene, "Level" + std::to_string(i), l, at(0.5f, 0.5f, x, y, 200, 160), "");
        mark(scene, "Selected", &b->object().transform(), {200, 160}, kMarkColour, false);
        label(scene, "Label", &b->object().transform(), kCentred, "", 40);
        mark(scene, "Lock", &b->object().transform(), {200, 160}, kLockColour, true);
        b->interactable = false;
        b->addListener(menu, "LevelBtn_Click", i);
        menu.LevelBtns.emplace_back(b);
        // The skip-level offer: a rewarded video opens this entry.
        Button* offer = button(scene, "WatchVideo" + std::to_string(i), &b->object().transform(),
                               at(0.5f, 0, 0, -10, 180, 50), "SKIP", menu, "Reward");
        offer->object().setActive(false);
        menu.WatchVideoButton.emplace_back(&offer->object());
    }
    Button* start = button(scene, "LevelNextBTn", l, at(0.5f, 0, 0, 10, 360, 110), "START", menu, "LevelNext_BtnClick");
    start->object().setActive(false);
    menu.LevelNextBTn = start;
    menu.LevelsPanel = levels;

    // The team matches: both open the team-match panel; the grenade match is
    // locked until unlocked with menu coins or rewarded videos.
    button(scene, "TeamDeathmatchEntry", p, at(1, 0, -460, 60, 360, 110), "TEAM DEATHMATCH", menu,
           "ShowTeamMatchPanel");
    Button* grenade =
        button(scene, "GrenadeMatchEntry", p, at(1, 0, -60, 60, 360, 110), "GRENADE MATCH", menu, "ShowTeamMatchPanel");
    // The lock covers the entry it locks, so both of its buttons sit on the entry where a finger finds them.
    SceneObject* lock =
        panel(scene, "GrenadeLocked", &grenade->object().transform(), {{0.5f, 0.5f}, {0, 0}, {360, 110}}, kLockColour);
    button(scene, "UnlockWithCoins", &lock->transform(), at(0, 0.5f, 0, 0, 170, 100),
           std::to_string(MainMenuController::kGrenadeUnlockPrice), menu, "UnlockGrenadeMode");
    button(scene, "UnlockWithVideo", &lock->transform(), at(1, 0.5f, 0, 0, 170, 100), "VIDEO", menu, "unlockmode");
    menu.watchedadss = label(scene, "WatchedAds", &lock->transform(), at(0.5f, 1, 0, 60, 200, 50), "",
                             28);  // the menu writes the count
    menu.GrenadeLocked = lock;

    SceneObject* soon = panel(scene, "ComingSoon", p, at(0.5f, 0.5f, 0, 0, 800, 400), kOverlayColour);
    label(scene, "Text", &soon->transform(), kCentred, "COMING SOON", 56);
    Button* ok = plainButton(scene, "OkButton", &soon->transform(), at(0.5f, 0, 0, 30, 200, 90), "OK");
    Ref<SceneObject> soonRef(soon);
    ok->addListener([soonRef] {
        if (soonRef) soonRef->setActive(false);
    });
    soon->setActive(false);
    menu.ComingSoon = soon;
    menu.ModeSelection = page;
    page->setActive(false);
}

// The offers shop (menu coins and gems), its two tabs and the rewarded offers.
void addOffersShop(Scene& scene, Transform* canvas, MainMenuController& menu, MenuManager& strip) {
    SceneObject* shop = panel(scene, "ShopPenel", canvas, at(0.5f, 0.5f, 0, 0, 1400, 800), kOverlayColour);
    Transform* s = &shop->transform();
    button(scene, "GemsTab", s, at(0, 1, 40, -40, 260, 90), "GEMS", strip, "GemsPanelShow");
    button(scene, "GoldTab", s, at(0, 1, 320, -40, 260, 90), "GOLD", strip, "GoldPanelShow");
    button(scene, "OffersTab", s, at(0, 1, 600, -40, 260, 90), "OFFERS", strip, "OfferPanelShow");
    SceneObject* gems = box(scene, "GemsPanel", s, at(0.5f, 0.5f, 0, -40, 1300, 560));
    button(scene, "FreeGems", &gems->transform(), at(0.5f, 0.5f, -200, 0, 340, 120), "FREE 5 GEMS", menu, "FreeGems");
    button(scene, "FreeGrenades", &gems->transform(), at(0.5f, 0.5f, 200, 0, 340, 120), "FREE GRENADES", menu,
           "FreeGrenades");
    SceneObject* gold = box(scene, "GoldPanel", s, at(0.5f, 0.5f, 0, -40, 1300, 560));
    button(scene, "FreeCash", &gold->transform(), at(0.5f, 0.5f, -200, 0, 340, 120), "FREE 1000 COINS", menu,
           "FreeCash");
    button(scene, "FreeAdrenaline", &gold->transform(), at(0.5f, 0.5f, 200, 0, 340, 120), "FREE ADRENALINE", menu,
           "FreeAdraneline");
    gold->setActive(false);
    strip.gemsPanel = gems;
    strip.goldPanel = gold;
    closeButton(scene, *shop, menu);
    shop->setActive(false);
    menu.ShopPenel = shop;
}

void addArmoryAndLeaderboard(Scene& scene, Transform* canvas, MainMenuController& menu) {
    SceneObject* armory = panel(scene, "PlayerArmoryPanel", canvas, at(0.5f, 0.5f, 0, 0, 1000, 700), kOverlayColour);
    label(scene, "Title", &armory->transform(), at(0.5f, 1, 0, -40, 600, 80), "PROFILE", 48);
    menu.PlayerNameTextArmory = label(scene, "PlayerName", &armory->transform(), kCentred, "", 40);
    closeButton(scene, *armory, menu);
    armory->setActive(false);
    menu.PlayerArmoryPanel = armory;

    SceneObject* board = panel(scene, "PlayerLeaderBoard", canvas, at(0.5f, 0.5f, 0, 0, 1000, 700), kOverlayColour);
    Transform* b = &board->transform();
    button(scene, "LeaderboardsButton", b, at(0.5f, 0.5f, 0, 80, 420, 110), "LEADERBOARDS", menu,
           "ShowLeaderBoardOrig");
    button(scene, "AchievementsButton", b, at(0.5f, 0.5f, 0, -60, 420, 110), "ACHIEVEMENTS", menu, "ShowAchievements");
    // The back decision hides the leaderboard itself.
    button(scene, "CloseButton", b, at(1, 1, -20, -20, 120, 90), "X", menu, "Back_BtnClick");
    board->setActive(false);
    menu.PlayerLeaderBoard = board;
}

void addNameAndLanguagePopUps(Scene& scene, Transform* canvas, MainMenuController& menu) {
    SceneObject* name = panel(scene, "PlayerNamePopup", canvas, at(0.5f, 0.5f, 0, 0, 900, 500), kOverlayColour);
    Transform* n = &name->transform();
    label(scene, "Title", n, at(0.5f, 1, 0, -30, 700, 80), "ENTER YOUR NAME", 44);
    auto* input = box(scene, "PlayerNameInput", n, at(0.5f, 0.5f, 0, 20, 700, 90))->addComponent<InputField>();
    input->setCharacterLimit(16);
    menu.PlayerNameInput = input;
    button(scene, "ConfirmButton", n, at(0.5f, 0, 0, 30, 300, 100), "OK", menu, "ChangePlayerName");
    name->setActive(false);
    menu.PlayerNamePopup = name;

    SceneObject* lang = panel(scene, "PlayerLanguagePopup", canvas, at(0.5f, 0.5f, 0, 0, 900, 500), kOverlayColour);
    Transform* l = &lang->transform();
    label(scene, "Title", l, at(0.5f, 1, 0, -30, 700, 80), "LANGUAGE", 44);
    Ref<MainMenuController> target(&menu);
    auto languageList = [&](const char* objName, Transform* parent, Place place, int which) {
        auto* dd = box(scene, objName, parent, place)->addComponent<Dropdown>();
        for (const char* option : kLanguages) dd->addOption(option);
        dd->addListener([target, which](int) {
            if (target) target->SetPlayerLanguage(which);
        });
        return dd;
    };
    menu.LanguageDropDown1 = languageList("LanguageDropDown1", l, at(0.5f, 0.5f, 0, 20, 500, 90), 1);
    Button* ok = plainButton(scene, "OkButton", l, at(0.5f, 0, 0, 30, 300, 100), "OK");
    Ref<SceneObject> langRef(lang);
    ok->addListener([langRef] {
        if (langRef) langRef->setActive(false);
    });
    lang->setActive(false);
    menu.PlayerLanguagePopup = lang;
    // The same choice again in the armory, kept equal to the first.
    menu.LanguageDropDown2 =
        languageList("LanguageDropDown2", &menu.PlayerArmoryPanel->transform(), at(0.5f, 0, 0, 60, 500, 90), 2);
}

SceneObject* addLoadingScreen(Scene& scene, MainMenuController& menu) {
    // Hidden until a start shows it and hands its bar a background load. Its
    // canvas of its own draws it over every page, panel and pop-up of the menu.
    Transform* canvas = levelbuilders::ownCanvas(scene, "LoadingCanvas", levelbuilders::kLoadingSortingOrder);
    const levelbuilders::OverlayPanel screen = levelbuilders::overlayPanel(scene, "LoadingScreen", canvas, 1.0f);
    auto* loading = screen.panel->addComponent<Loading>();
    label(scene, "Text", screen.content, at(0.5f, 0.5f, 0, 80, 600, 90), "LOADING...", 48);
    loading->loadingBar =
        box(scene, "LoadingBar", screen.content, at(0.5f, 0.5f, 0, -40, 1200, 40))->addComponent<Slider>();
    menu.LoadingScreen = screen.panel;
    return screen.panel;
}

}  // namespace

void buildMainMenuScene(Scene& scene) {
    addMainCamera(scene);
    scene.createObject("Analytics")->addComponent<AnalyticsStartup>();

    SceneObject* canvasObj = scene.createObject(mainmenuparts::kCanvasName);
    canvasObj->addComponent<Canvas>();
    // Hides the menu around the guns shop while a finger turns the turntable.
    auto* canvasAnim = canvasObj->addComponent<Animator>();
    canvasAnim->addState({"HideMainMenu"});
    canvasAnim->addState({"HideMainMenu 0"});
    Transform* canvas = &canvasObj->transform();

    auto* menu = scene.createObject("MainMenuController")->addComponent<MainMenuController>();
    auto* strip = scene.createObject("MenuManager")->addComponent<MenuManager>();
    strip->canvasAnim = canvasAnim;
    addAudio(scene, *menu);

    SceneObject* mainPage = addMainPage(scene, canvas, *menu);
    addWeaponsPage(scene, canvas, *menu);
    addModePage(scene, canvas, *menu);
    SceneObject* loading = addLoadingScreen(scene, *menu);
    TeamMatchPanel teamMatch = addTeamMatchPanel(scene, *canvas, loading);
    menu->TDM_Panel = teamMatch.panel;
    menu->tDMPlayersHandlerScript = teamMatch.roster;
    mainmenuparts::addGunsShop(scene, canvas, *menu, *strip);
    mainmenuparts::addDailyReward(scene, canvas, *menu);
    addOffersShop(scene, canvas, *menu, *strip);
    addArmoryAndLeaderboard(scene, canvas, *menu);
    addTopBar(scene, canvas, *menu, *strip);
    addNameAndLanguagePopUps(scene, canvas, *menu);
    mainmenuparts::addSettingsAndAudio(scene, canvas, *mainPage, *menu);
    mainmenuparts::addLevelMap(scene, canvas, *mainPage, *loading);
    mainmenuparts::addPopUps(scene, canvas, *mainPage, *menu);
}
