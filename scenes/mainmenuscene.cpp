#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audiosource.h"
#include "engine/objects/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/inputfield.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/analyticsstartup.h"
#include "game/core/loading.h"
#include "game/menus/gamesettings.h"
#include "game/menus/gunsselection.h"
#include "game/menus/mainmenucontroller.h"
#include "game/menus/menumanager.h"
#include "game/menus/rewardedoffers.h"
#include "game/menus/rewardedvideoscreen.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "scenes/contenttable.h"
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
// What each slot of the weapons page holds; the second is the gun equipped in the shop.
const char* const kSlotHolds[kWeaponButtons] = {"KNIFE", "", "GRENADES", "PICKUPS"};
constexpr int kEquippedGunSlot = 1;
constexpr int kYards = 3;
constexpr int kFlagColumns = 8;
// The main-menu sensitivity slider's range.
constexpr float kSensitivityMin = 1.0f;
constexpr float kSensitivityMax = 10.0f;
constexpr float kSensitivityStart = 5.0f;
const char* const kLanguages[] = {"English", "Espanol", "Francais", "Deutsch", "Portugues"};
const char* const kModeNames[kModeButtons] = {"MISSION 1", "MISSION 2", "MISSION 3", "COMING SOON"};

void hideOnClick(Button* b, SceneObject* target) {
    Ref<SceneObject> ref(target);
    b->addListener([ref] {
        if (ref) ref->setActive(false);
    });
}

using mainmenuparts::closeKey;

// A hidden mark over its parent (selection marks, locks).
SceneObject* mark(Scene& scene, const std::string& name, Transform* parent, Colour colour, bool on) {
    SceneObject* o = panel(scene, name, parent, kCentred, colour);
    stretch(o);
    o->setActive(on);
    return o;
}

// A close control: the menu's back decision first (it puts the exit button
// back on the main page), then the panel goes away.
Button* closeButton(Scene& scene, const Overlay& o, MainMenuController& menu) {
    Button* b = button(scene, "CloseButton", &o.window->transform(), kCloseButton, "X", menu, "Back_BtnClick");
    Ref<SceneObject> target(o.backdrop);
    b->addListener([target] {
        if (target) target->setActive(false);
    });
    return b;
}

// Plain pointers to components that live on their own scene objects; this struct deletes nothing.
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

// A figure with its caption underneath, inside a bar or strip of the top bar's height.
Text* figure(Scene& scene, const std::string& name, const std::string& words, Transform* parent, Vec2 anchor, float x,
             float width) {
    Text* value = label(scene, name, parent, at(anchor.x, anchor.y, x, 5, width, 44), "0");
    label(scene, name + "Caption", parent, at(anchor.x, anchor.y, x, -31, width, 24), words, 18);
    return value;
}

// The strip along the top: the back and exit buttons, the player's name and
// flag, and the two wallets side by side, each under its own name.
void addTopBar(Scene& scene, Transform* canvas, MainMenuController& menu, MenuManager& strip) {
    SceneObject* bar = panel(scene, "TopBar", canvas, at(0.5f, 1, 0, 0, 0, kTopBarHeight), kOverlayColour);
    auto* rect = bar->getComponent<RectTransform>();
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    Transform* t = &bar->transform();
    Button* back = button(scene, "BackBtn", t, at(0, 0.5f, 20, 0, 140, 90), "BACK", menu, "Back_BtnClick");
    menu.BackBtn = &back->object();
    Button* exit = plainButton(scene, "ExitBtn", t, at(0, 0.5f, 20, 0, 140, 90), "EXIT");
    menu.ExitBtn = &exit->object();
    SceneObject* flag = box(scene, "FlagImage", t, at(0, 0.5f, 180, 0, 90, 60));
    menu.FlagImage = flag->addComponent<Image>();
    menu.PlayerNameText = label(scene, "PlayerNameText", t, at(0, 0.5f, 290, 0, 360, 80), "", 32);
    button(scene, "ChangeNameButton", t, at(0, 0.5f, 660, 0, 110, 80), "EDIT", menu, "ShowPlayerNamePopUp");

    // The menu wallet unlocks modes; the shop wallet buys guns.
    constexpr Vec2 kRight{1, 0.5f};
    label(scene, "MenuWalletTitle", t, at(1, 0.5f, -390, 42, 330, 24), "MENU WALLET \u00B7 FOR MODES", 18);
    menu.CoinsText = figure(scene, "MenuCoins", "MENU COINS", t, kRight, -550, 170);
    menu.DiamondText = figure(scene, "MenuDiamonds", "MENU GEMS", t, kRight, -390, 150);
    label(scene, "ShopWalletTitle", t, at(1, 0.5f, -20, 42, 330, 24), "SHOP WALLET \u00B7 FOR GUNS", 18);
    strip.coinsText = figure(scene, "ShopCoins", GunsSelection::kShopCoinsName, t, kRight, -180, 170);
    strip.diamondText = figure(scene, "ShopDiamonds", GunsSelection::kShopGemsName, t, kRight, -20, 150);
}

SceneObject* addMainPage(Scene& scene, Transform* canvas, MainMenuController& menu, MenuManager& strip) {
    SceneObject* page = box(scene, "MainMenuPanel", canvas, kCentred);
    stretch(page, 0, 0, 0, kTopBarHeight);
    Transform* p = &page->transform();
    button(scene, "PlayButton", p, at(0.5f, 0.5f, 0, 60, 420, 140), "PLAY", menu, "MainMenuNext_BtnClick");
    button(scene, "DailyRewardButton", p, at(0, 1, 30, -30, 300, 90), "DAILY REWARD", menu, "DailyRewardBTn_click");
    button(scene, "ShopButton", p, at(0, 1, 30, -135, 300, 90), "SHOP", menu, "Shop_btnClick");
    button(scene, "ArmoryButton", p, at(0, 1, 30, -240, 300, 90), "PROFILE", menu, "ShowArmoryPanel");
    button(scene, "LeaderboardButton", p, at(0, 1, 30, -345, 300, 90), "LEADERBOARD", menu, "ShowLeaderBoard");
    // The two audio switches, each with its on and off picture.
    Button* music = button(scene, "MusicSwitch", p, at(1, 1, -30, -30, 150, 90), "", menu, "MusicMute_BtnClick");
    menu.MusicBtnOn = &caption(scene, "MusicOn", music->object(), "MUSIC ON", 24)->object();
    menu.MusicBtnOff = &caption(scene, "MusicOff", music->object(), "MUSIC OFF", 24)->object();
    Button* sound = button(scene, "SoundSwitch", p, at(1, 1, -200, -30, 150, 90), "", menu, "SoundMute_BtnClick");
    menu.SoundBtnOn = &caption(scene, "SoundOn", sound->object(), "SOUND ON", 24)->object();
    menu.SoundBtnOff = &caption(scene, "SoundOff", sound->object(), "SOUND OFF", 24)->object();

    // The team-match statistics, on the main page only.
    SceneObject* stats = box(scene, "Statistics", p, at(0, 0, 20, 20, 600, kTopBarHeight));
    Transform* s = &stats->transform();
    constexpr Vec2 kLeft{0, 0.5f};
    strip.totalKills = figure(scene, "TotalKills", "KILLS", s, kLeft, 0, 180);
    strip.totalMatches = figure(scene, "TotalMatches", "MATCHES", s, kLeft, 200, 180);
    strip.winningPercentage = figure(scene, "WiningPercentage", "WINS", s, kLeft, 400, 180);
    menu.MainMenuPanel = page;
    return page;
}

// The weapons page: what each of the four slots of the player's loadout
// holds. Returns the text naming the equipped gun, which the shop keeps up to date.
Text* addWeaponsPage(Scene& scene, Transform* canvas, MainMenuController& menu) {
    SceneObject* page = menuwidgets::page(scene, "WeaponSelection", canvas, kPageColour);
    Transform* p = &page->transform();
    label(scene, "Title", p, at(0.5f, 1, 0, -30, 800, 80), "CHOOSE YOUR LOADOUT", 48);
    Text* equipped = nullptr;
    for (int i = 0; i < kWeaponButtons; ++i) {
        Button* b = plainButton(scene, "WeaponButton" + std::to_string(i), p,
                                at(0.5f, 0.5f, -480 + 320.0f * i, 80, 280, 200), "");
        Transform* bt = &b->object().transform();
        mark(scene, "Selected", bt, kMarkColour, i == 0);
        label(scene, "Caption", bt, at(0.5f, 1, 0, -12, 260, 40), "SLOT " + std::to_string(i + 1), 26);
        Text* holds = label(scene, "Holds", bt, at(0.5f, 0.5f, 0, -20, 260, 90), kSlotHolds[i], 30);
        if (i == kEquippedGunSlot) equipped = holds;
        b->addListener(menu, "weaponBtn_click", i);
        menu.WeaponButton.emplace_back(b);
    }
    label(scene, "SensitivityLabel", p, at(0.5f, 0.5f, -420, -120, 300, 60), "SENSITIVITY", 28);
    SceneObject* slider = box(scene, "SensitvitySlider", p, at(0.5f, 0.5f, 80, -120, 600, 40));
    auto* s = slider->addComponent<Slider>();
    s->setRange(kSensitivityMin, kSensitivityMax);
    s->setValueWithoutNotify(kSensitivityStart);
    Ref<MainMenuController> target(&menu);
    s->addListener([target](float) {
        if (target) target->SliderValueChange();
    });
    menu.sensitivitySlider = s;
    button(scene, "NextButton", p, at(1, 0, -40, 30, 300, 110), "NEXT", menu, "WeaponsNext_BtnClick");
    menu.WeaponSelection = page;
    page->setActive(false);
    return equipped;
}

// The grenade match's lock: a strip over the lower part of its entry that
// says what unlocks it, and the pop-up a press on the locked entry opens.
// The rewarded offers and their rules (content/offers.json): a cooldown in seconds and a daily
// cap for each grant; a rule the table lacks has neither.
RewardedOffers* addRewardedOffers(Scene& scene, MainMenuController& menu) {
    auto* offers = scene.createObject("RewardedOffers")->addComponent<RewardedOffers>();
    offers->menu = &menu;
    const ContentTable table = ContentTable::named("offers");
    for (const char* grant : RewardedOffers::kGrants) {
        const ContentTable rule = table.at(grant);
        RewardedOffers::Rule r{grant, std::max(0, rule.integer("cooldownSeconds", 0)),
                               std::max(0, rule.integer("dailyCap", 0))};
        offers->rules.push_back(r);
    }
    return offers;
}

// The offline service's rewarded video: a count-down over the whole menu with a close button.
void addRewardedVideo(Scene& scene, Transform* canvas, RewardedOffers& offers) {
    SceneObject* holder = box(scene, "RewardedVideo", canvas, at(0.5f, 0.5f, 0, 0, 0, 0));
    auto* player = holder->addComponent<RewardedVideoScreen>();
    const Overlay o = overlay(scene, "VideoScreen", canvas, {1920, 1080}, kOverlayColour);
    Transform* w = &o.window->transform();
    label(scene, "Title", w, at(0.5f, 0.5f, 0, 120, 1200, 100), "REWARDED VIDEO", 56);
    player->countdown = label(scene, "Countdown", w, at(0.5f, 0.5f, 0, -20, 900, 100), "", 48);
    Button* close = plainButton(scene, "CloseVideo", w, kCloseButton, "X");
    close->addListener(*player, "CloseVideo");
    player->screen = o.backdrop;
    o.backdrop->setActive(false);
    offers.notice = label(scene, "OfferNotice", canvas, at(0.5f, 1, 0, -150, 1000, 70), "", 36);
    offers.notice->object().setActive(false);
}

void addGrenadeLock(Scene& scene, Transform* modePage, Button& entry, MainMenuController& menu,
                    RewardedOffers& offers) {
    if (Text* name = entry.getComponentInChildren<Text>(true)) stretch(&name->object(), 0, 40, 0, 0);
    SceneObject* lock = panel(scene, "GrenadeLocked", &entry.object().transform(), kCentred, kLockColour);
    stretch(lock, 0, 0, 0, 60);
    caption(scene, "Text", *lock, "LOCKED: " + MainMenuController::grenadeUnlockText(), 16);
    menu.GrenadeLocked = lock;

    const Overlay o = overlay(scene, "GrenadeUnlockPopup", modePage, {1000, 520}, kOverlayColour);
    SceneObject* popup = o.backdrop;
    Transform* u = &o.window->transform();
    label(scene, "Title", u, at(0.5f, 1, 0, -30, 700, 80), "GRENADE MATCH LOCKED", 44);
    menu.GrenadeUnlockText = label(scene, "Text", u, at(0.5f, 0.5f, 0, 40, 900, 80), "", 30);
    button(scene, "UnlockWithCoins", u, at(0.5f, 0, -240, 40, 400, 100),
           "PAY " + std::to_string(MainMenuController::kGrenadeUnlockPrice) + " COINS", menu, "UnlockGrenadeMode");
    button(scene, "UnlockWithVideo", u, at(0.5f, 0, 240, 40, 400, 100), "WATCH A VIDEO", offers, "Watch", "unlockmode");
    label(scene, "VideosWatched", u, at(0.5f, 0, 240, 195, 400, 36), "VIDEOS WATCHED", 22);
    menu.watchedadss = label(scene, "WatchedAds", u, at(0.5f, 0, 240, 148, 400, 44), "", 30);  // the menu writes it
    Button* close = plainButton(scene, "CloseButton", u, kCloseButton, "X");
    hideOnClick(close, popup);
    closeKey(menu, close);
    popup->setActive(false);
    menu.GrenadeUnlockPopup = popup;
}

// The mode page: four mode buttons, the level list of the open mode with its
// skip-level offers, the team-match entries and the grenade-match lock.
void addModePage(Scene& scene, Transform* canvas, MainMenuController& menu, RewardedOffers& offers) {
    SceneObject* page = menuwidgets::page(scene, "ModeSelection", canvas, kPageColour);
    Transform* p = &page->transform();
    for (int i = 0; i < kModeButtons; ++i) {
        Button* b =
            plainButton(scene, "ModeButton" + std::to_string(i), p, at(0, 1, 40, -30 - 125.0f * i, 360, 105), "");
        mark(scene, "Selected", &b->object().transform(), kMarkColour, false);
        caption(scene, "Caption", b->object(), kModeNames[i]);
        b->object().addComponent<Animator>();
        b->addListener(menu, "Mode_BtnClick", i);
        menu.ModeBtns.emplace_back(b);
    }

    SceneObject* levels = box(scene, "LevelsPanel", p, at(0.5f, 0.5f, 220, 40, 1000, 520));
    Transform* l = &levels->transform();
    for (int i = 0; i < kLevelEntries; ++i) {
        const float x = -400 + 200.0f * (i % 5);
        const float y = i < 5 ? 150.0f : -30.0f;
        Button* b = plainButton(scene, "Level" + std::to_string(i), l, at(0.5f, 0.5f, x, y, 160, 140), "");
        mark(scene, "Selected", &b->object().transform(), kMarkColour, false);
        caption(scene, "Label", b->object(), "", 40);
        mark(scene, "Lock", &b->object().transform(), kLockColour, true);
        b->interactable = false;
        b->addListener(menu, "LevelBtn_Click", i);
        menu.LevelBtns.emplace_back(b);
        // The skip-level offer sits on the locked entry after the highest open one.
        Button* offer = button(scene, "WatchVideo" + std::to_string(i), &b->object().transform(),
                               at(0.5f, 0, 0, 6, 140, 44), "SKIP", offers, "Watch", "Reward");
        offer->object().setActive(false);
        menu.WatchVideoButton.emplace_back(&offer->object());
    }
    Button* start = button(scene, "LevelNextBTn", l, at(0.5f, 0, 0, 10, 360, 100), "START", menu, "LevelNext_BtnClick");
    start->object().setActive(false);
    menu.LevelNextBtn = start;
    menu.LevelsPanel = levels;
    levels->setActive(false);  // until a mode opens its list

    // The team matches open the team-match panel; the grenade match is locked
    // until unlocked with menu coins or rewarded videos.
    button(scene, "TeamDeathmatchEntry", p, at(1, 0, -460, 30, 400, 100), "TEAM DEATHMATCH", menu,
           "ShowTeamMatchPanel");
    Button* grenade = button(scene, "GrenadeMatchEntry", p, at(1, 0, -40, 30, 400, 100), "GRENADE MATCH", menu,
                             "ShowGrenadeMatchPanel");
    addGrenadeLock(scene, p, *grenade, menu, offers);

    const Overlay soonOverlay = overlay(scene, "ComingSoon", p, {800, 400}, kOverlayColour);
    SceneObject* soon = soonOverlay.backdrop;
    Transform* sw = &soonOverlay.window->transform();
    label(scene, "Text", sw, at(0.5f, 0.5f, 0, 50, 700, 100), "COMING SOON", 56);
    Button* ok = plainButton(scene, "OkButton", sw, at(0.5f, 0, 0, 30, 200, 90), "OK");
    hideOnClick(ok, soon);
    closeKey(menu, ok);
    soon->setActive(false);
    menu.ComingSoon = soon;
    menu.ModeSelection = page;
    page->setActive(false);
}

// The team match's map: three yards, the chosen one marked.
void addMapChoice(Scene& scene, SceneObject& teamPanel, MenuManager& strip) {
    Transform* p = &teamPanel.transform();
    label(scene, "MapLabel", p, at(0.5f, 0, -480, 150, 160, 80), "MAP", 32);
    for (int i = 0; i < kYards; ++i) {
        Button* b = button(scene, "Yard" + std::to_string(i + 1), p, at(0.5f, 0, -240 + 240.0f * i, 150, 220, 80), "",
                           strip, "ModeSelection", i);
        strip.mapMarks.emplace_back(mark(scene, "Chosen", &b->object().transform(), kMarkColour, false));
        caption(scene, "Caption", b->object(), "YARD " + std::to_string(i + 1));
    }
}

// The offers shop (menu coins and gems), its two tabs and the rewarded offers.
void addOffersShop(Scene& scene, Transform* canvas, MainMenuController& menu, MenuManager& strip,
                   RewardedOffers& offers) {
    const Overlay o = overlay(scene, "ShopPenel", canvas, {1400, 700}, kOverlayColour, kTopBarHeight);
    SceneObject* shop = o.backdrop;
    Transform* s = &o.window->transform();
    button(scene, "GemsTab", s, at(0, 1, 40, -30, 260, 90), "GEMS", strip, "GemsPanelShow");
    button(scene, "GoldTab", s, at(0, 1, 320, -30, 260, 90), "GOLD", strip, "GoldPanelShow");
    button(scene, "OffersTab", s, at(0, 1, 600, -30, 260, 90), "OFFERS", strip, "OfferPanelShow");
    SceneObject* gems = box(scene, "GemsPanel", s, at(0.5f, 0.5f, 0, -60, 1300, 460));
    button(scene, "FreeGems", &gems->transform(), at(0.5f, 0.5f, -200, 0, 340, 120), "FREE 5 GEMS", offers, "Watch",
           "FreeGems");
    button(scene, "FreeGrenades", &gems->transform(), at(0.5f, 0.5f, 200, 0, 340, 120), "FREE GRENADES", offers,
           "Watch", "FreeGrenades");
    SceneObject* gold = box(scene, "GoldPanel", s, at(0.5f, 0.5f, 0, -60, 1300, 460));
    button(scene, "FreeCash", &gold->transform(), at(0.5f, 0.5f, -200, 0, 340, 120), "FREE 1000 COINS", offers, "Watch",
           "FreeCash");
    button(scene, "FreeAdrenaline", &gold->transform(), at(0.5f, 0.5f, 200, 0, 340, 120), "FREE ADRENALINE", offers,
           "Watch", "FreeAdraneline");
    gold->setActive(false);
    strip.gemsPanel = gems;
    strip.goldPanel = gold;
    // Closing puts the first tab back for the next visit.
    Button* close = closeButton(scene, o, menu);
    close->addListener(strip, "ShopBackButton");
    closeKey(menu, close);
    shop->setActive(false);
    menu.ShopPanel = shop;
}

void addArmoryAndLeaderboard(Scene& scene, Transform* canvas, MainMenuController& menu) {
    const Overlay a = overlay(scene, "PlayerArmoryPanel", canvas, {1000, 680}, kOverlayColour, kTopBarHeight);
    SceneObject* armory = a.backdrop;
    label(scene, "Title", &a.window->transform(), at(0.5f, 1, 0, -30, 600, 80), "PROFILE", 48);
    menu.PlayerNameTextArmory =
        label(scene, "PlayerName", &a.window->transform(), at(0.5f, 0.5f, 0, 60, 800, 80), "", 40);
    closeKey(menu, closeButton(scene, a, menu));
    armory->setActive(false);
    menu.PlayerArmoryPanel = armory;

    const Overlay o = overlay(scene, "PlayerLeaderBoard", canvas, {1000, 680}, kOverlayColour, kTopBarHeight);
    SceneObject* board = o.backdrop;
    Transform* b = &o.window->transform();
    button(scene, "LeaderboardsButton", b, at(0.5f, 0.5f, 0, 80, 420, 110), "LEADERBOARDS", menu,
           "ShowLeaderBoardOrig");
    button(scene, "AchievementsButton", b, at(0.5f, 0.5f, 0, -60, 420, 110), "ACHIEVEMENTS", menu, "ShowAchievements");
    // The back decision hides the leaderboard itself.
    closeKey(menu, button(scene, "CloseButton", b, kCloseButton, "X", menu, "Back_BtnClick"));
    board->setActive(false);
    menu.PlayerLeaderBoard = board;
}

// A language list: a press opens its options, and an option pressed is chosen.
Dropdown* languageList(Scene& scene, const char* objName, Transform* parent, Place place, MainMenuController& menu,
                       int which) {
    auto* dd = box(scene, objName, parent, place)->addComponent<Dropdown>();
    for (const char* option : kLanguages) dd->addOption(option);
    Ref<MainMenuController> target(&menu);
    dd->addListener([target, which](int) {
        if (target) target->SetPlayerLanguage(which);
    });
    return dd;
}

// The flag of the name pop-up: shows the flag held for the player and opens
// the flag list, where a press picks one.
void addFlagChoice(Scene& scene, const Overlay& namePopup, MainMenuController& menu) {
    Transform* n = &namePopup.window->transform();
    Button* flagButton = plainButton(scene, "FlagButton", n, at(0.5f, 0.5f, 340, 30, 160, 100), "");
    SceneObject* picture = box(scene, "TempFlag", &flagButton->object().transform(), at(0.5f, 0.5f, 0, 0, 130, 76));
    menu.TempFlagImage = picture->addComponent<Image>();
    label(scene, "FlagLabel", n, at(0.5f, 0.5f, 340, -45, 200, 36), "YOUR FLAG", 22);

    const std::vector<Picture> flags =
        menu.tDMPlayersHandlerScript ? menu.tDMPlayersHandlerScript->FlagSprites : std::vector<Picture>{};
    const int rows = (static_cast<int>(flags.size()) + kFlagColumns - 1) / kFlagColumns;
    const Overlay o =
        overlay(scene, "FlagList", &namePopup.backdrop->transform(), {1000, 140.0f + 90.0f * rows}, kOverlayColour);
    SceneObject* list = o.backdrop;
    Transform* lw = &o.window->transform();
    label(scene, "Title", lw, at(0.5f, 1, 0, -20, 600, 60), "YOUR FLAG", 36);
    Ref<SceneObject> listRef(list);
    for (size_t i = 0; i < flags.size(); ++i) {
        const int col = static_cast<int>(i) % kFlagColumns, row = static_cast<int>(i) / kFlagColumns;
        Button* b = plainButton(scene, "Flag" + std::to_string(i), lw,
                                at(0, 1, 40 + 115.0f * col, -100 - 90.0f * row, 105, 75), "");
        box(scene, "Picture", &b->object().transform(), at(0.5f, 0.5f, 0, 0, 95, 65))->addComponent<Image>()->picture =
            flags[i];
        b->addListener(menu, "SelectFlag", static_cast<int>(i));
        hideOnClick(b, list);
    }
    Button* close = plainButton(scene, "CloseButton", lw, kCloseButton, "X");
    hideOnClick(close, list);
    list->setActive(false);
    flagButton->addListener([listRef] {
        if (listRef) listRef->setActive(true);
    });
    closeKey(menu, close);
}

void addNameAndLanguagePopUps(Scene& scene, Transform* canvas, MainMenuController& menu) {
    const Overlay nameOverlay = overlay(scene, "PlayerNamePopup", canvas, {1000, 520}, kOverlayColour, kTopBarHeight);
    SceneObject* name = nameOverlay.backdrop;
    Transform* n = &nameOverlay.window->transform();
    label(scene, "Title", n, at(0.5f, 1, 0, -30, 700, 80), "ENTER YOUR NAME", 44);
    auto* input = box(scene, "PlayerNameInput", n, at(0.5f, 0.5f, -90, 30, 620, 90))->addComponent<InputField>();
    input->setCharacterLimit(16);
    menu.PlayerNameInput = input;
    Button* confirm = button(scene, "ConfirmButton", n, at(0.5f, 0, 0, 30, 300, 100), "OK", menu, "ChangePlayerName");
    closeKey(menu, confirm);
    addFlagChoice(scene, nameOverlay, menu);
    name->setActive(false);
    menu.PlayerNamePopup = name;

    const Overlay langOverlay =
        overlay(scene, "PlayerLanguagePopup", canvas, {900, 600}, kOverlayColour, kTopBarHeight);
    SceneObject* lang = langOverlay.backdrop;
    Transform* l = &langOverlay.window->transform();
    label(scene, "Title", l, at(0.5f, 1, 0, -30, 700, 80), "LANGUAGE", 44);
    Button* ok = plainButton(scene, "OkButton", l, at(0.5f, 0, 0, 30, 300, 100), "OK");
    hideOnClick(ok, lang);
    closeKey(menu, ok);
    menu.LanguageDropDown1 = languageList(scene, "LanguageDropDown1", l, at(0.5f, 0.5f, 0, 60, 500, 90), menu, 1);
    lang->setActive(false);
    menu.PlayerLanguagePopup = lang;
    // The same choice again in the profile, kept equal to the first.
    SceneObject& armory = *menu.PlayerArmoryPanel;
    Transform* armoryWindow = armory.transform().find("Window");
    menu.LanguageDropDown2 = languageList(scene, "LanguageDropDown2", armoryWindow ? armoryWindow : &armory.transform(),
                                          at(0.5f, 0.5f, 0, -60, 500, 90), menu, 2);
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
    // The bar shows the load; a finger cannot drag it.
    loading->loadingBar->interactable = false;
    menu.LoadingScreen = screen.panel;
    return screen.panel;
}

}  // namespace

namespace mainmenuparts {

void closeKey(MainMenuController& menu, Button* close) { menu.overlayCloseButtons.emplace_back(close); }

}  // namespace mainmenuparts

void buildMainMenuScene(Scene& scene) {
    addMainCamera(scene);
    scene.createObject("Analytics")->addComponent<AnalyticsStartup>();
    // Before the menu: both restore their saved switches before the first
    // frame, the settings first, so the main page's own music switch, the one
    // the player sees, has the last word on the music they share.
    auto* settings = scene.createObject("GameSettings")->addComponent<GameSettings>();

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

    SceneObject* mainPage = addMainPage(scene, canvas, *menu, *strip);
    Text* equippedSlot = addWeaponsPage(scene, canvas, *menu);
    RewardedOffers* offers = addRewardedOffers(scene, *menu);
    addModePage(scene, canvas, *menu, *offers);
    SceneObject* loading = addLoadingScreen(scene, *menu);
    TeamMatchPanel teamMatch = addTeamMatchPanel(scene, *canvas, loading);
    addMapChoice(scene, *teamMatch.panel, *strip);
    menu->TDM_Panel = teamMatch.panel;
    menu->tDMPlayersHandlerScript = teamMatch.roster;
    GunsSelection* shop = mainmenuparts::addGunsShop(scene, canvas, *menu, *strip);
    if (equippedSlot) shop->equippedGunTexts.emplace_back(equippedSlot);
    mainmenuparts::addDailyReward(scene, canvas, *menu);
    addOffersShop(scene, canvas, *menu, *strip, *offers);
    addArmoryAndLeaderboard(scene, canvas, *menu);
    addTopBar(scene, canvas, *menu, *strip);
    // The settings open the language pop-up, which lies over them.
    mainmenuparts::addSettingsAndAudio(scene, canvas, *mainPage, *menu, *settings);
    addNameAndLanguagePopUps(scene, canvas, *menu);
    mainmenuparts::addLevelMap(scene, canvas, *mainPage, *loading, *menu);
    mainmenuparts::addPopUps(scene, canvas, *mainPage, *menu);
    // The video and the offers' notice lie over everything else.
    addRewardedVideo(scene, canvas, *offers);
    // Each part listed its overlays' close controls in the order it drew them;
    // what is drawn last lies on top.
    std::reverse(menu->overlayCloseButtons.begin(), menu->overlayCloseButtons.end());
}
