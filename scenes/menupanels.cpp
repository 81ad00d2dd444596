// The main menu's daily-reward panel, level map, yes/no dialog and settings.
#include <string>

#include "engine/audio/audiosource.h"
#include "engine/objects/template.h"
#include "engine/objects/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/scrollrect.h"
#include "engine/ui/slider.h"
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
#include "game/menus/touchlayouteditor.h"
#include "scenes/hudpreview.h"
#include "scenes/levelbuilders.h"
#include "scenes/mainmenuparts.h"
#include "scenes/menuwidgets.h"
#include "scenes/soundtable.h"

using namespace engine;
using namespace menuwidgets;

namespace {

// Shared by the day tiles, the level buttons and the slider tracks, so a change here recolours
// them together.
constexpr Colour kTileColour = Colour::fromBytes(40, 60, 100, 255);
// Used twice: over a claimed day's tile and as the open mark of a level button. Its alpha of 200
// lets the tile colour under it show through.
constexpr Colour kClaimedColour = Colour::fromBytes(30, 160, 60, 200);
// The day tiles are placed 215 apart, so a width of 200 leaves a gap of 15; a width above 215
// would make neighbours overlap.
constexpr Vec2 kTileSize{200, 240};
constexpr Vec2 kLevelButtonSize{160, 160};
// A 160-wide button every 180 leaves a gap of 20. Ten steps take 1800, which with the strip's two
// margins of 60 fills a width of 1920.
constexpr float kLevelButtonSpacing = 180.0f;
// Named once because two functions must agree on it: addSettingsAndAudio creates the button and
// addPopUps later looks it up by path.
constexpr const char* kOtherGameButtonName = "OtherGameButton";

// The level strip's window: its height, and its margin to either side of the screen.
constexpr float kStripWindowHeight = 220.0f;
// Taken off both sides, so the strip's window is 120 narrower than the page.
constexpr float kStripWindowMargin = 60.0f;

// For the marks that lie over a day tile: centred on the parent, and switched off until the tile's
// state calls for one. addDailyReward keeps no pointer to them, so the name given here is what
// identifies a mark within its tile.
SceneObject* hiddenPanel(Scene& scene, const std::string& name, Transform* parent, Vec2 size, Colour colour) {
    SceneObject* o = panel(scene, name, parent, {{0.5f, 0.5f}, {0, 0}, size}, colour);
    o->setActive(false);
    return o;
}

// The listener holds a Ref and tests it, so a click after the target has gone does nothing. The
// target may be the panel that holds the button itself, as with the close buttons below.
void hideOnClick(Button* b, SceneObject* target) {
    Ref<SceneObject> ref(target);
    b->addListener([ref] {
        if (ref) ref->setActive(false);
    });
}

// A level button of the map: current mark, lock, open mark, and the label
// holder whose child 0 is the label text.
Template levelButtonTemplate() {
    // No pointer to a child leaves this builder, so code that handles a finished button has just
    // the names and the order Current, Lock, Open, Label to go by. Keep both when adding parts.
    return Template("LevelButton", [](SceneObject& root) {
        auto* rect = root.addComponent<RectTransform>();
        rect->sizeDelta = kLevelButtonSize;
        // Laid out from the strip's left edge.
        rect->anchorMin = {0, 0.5f};
        rect->anchorMax = {0, 0.5f};
        // With the pivot on the left edge, an x offset says where the button starts: at 180 a
        // button covers 180 to 340. The 0.5 keeps it centred on the strip's height.
        rect->pivot = {0, 0.5f};
        root.addComponent<Image>()->colour = kTileColour;
        root.addComponent<Button>();
        SceneObject* current = createObject("Current", &root.transform());
        current->addComponent<Image>()->colour = kMarkColour;
        current->setActive(false);
        // Unlike the current and open marks, the lock stays active, so a fresh button looks locked
        // until its state is applied.
        createObject("Lock", &root.transform())->addComponent<Image>()->colour = kLockColour;
        SceneObject* open = createObject("Open", &root.transform());
        open->addComponent<Image>()->colour = kClaimedColour;
        open->setActive(false);
        SceneObject* label = createObject("Label", &root.transform());
        createObject("Text", &label->transform())->addComponent<Text>()->fontSize = 48;
    });
}

// The settings panel: three columns of switches over two rows of sliders.
constexpr Vec2 kSettingsSize{1640, 800};
// Switches are 380 wide, so columns stand 160 apart. The outer ones are centred 540 from the
// middle and end at 730, inside the window's half width of 820.
constexpr float kColumnSpacing = 540.0f;
// Leaves 25 between switches that are 100 high.
constexpr float kRowSpacing = 125.0f;
constexpr Vec2 kSwitchSize{380, 100};
constexpr float kSliderCaptionHeight = 44.0f;
constexpr float kSliderHeight = 40.0f;

// Columns run 0 to 2 from the left and rows count down from 0 at the top, as offsets from the
// window's centre. cell(0, 0) gives (-540, 220) and cell(2, 1) gives (540, 95). A fourth row would
// land at -155, on top of the first slider caption at -160.
Place cell(int column, int row) {
    return at(0.5f, 0.5f, (static_cast<float>(column) - 1) * kColumnSpacing,
              220 - kRowSpacing * static_cast<float>(row), kSwitchSize.x, kSwitchSize.y);
}

// Slider rows under the switches: the caption above its slider.
float sliderRowTop(int row) { return -160 - 130 * static_cast<float>(row); }
// Row 0 is at -160 and row 1 at -290, measured from the window's centre.
Place captionRow(int row) { return at(0.5f, 0.5f, 0, sliderRowTop(row), 1000, kSliderCaptionHeight); }
// Sits 50 below its caption, at -210 and -340. Half the caption's height and half the slider's add
// up to 42, which leaves 8 between them. A third row would fall below the window's lower edge at
// -400.
Place sliderRow(int row) { return at(0.5f, 0.5f, 0, sliderRowTop(row) - 50, 1000, kSliderHeight); }

// Sets no range: a caller that needs one sets it on the returned slider, as the look sensitivity
// does.
Slider* slider(Scene& scene, const std::string& name, Transform* parent, Place place) {
    return panel(scene, name, parent, place, kTileColour)->addComponent<Slider>();
}

// The touch layout editor: the HUD's controls over the whole screen, to be dragged, and a tool
// strip with the size and opacity sliders, the reset, the left-handed mirror and the way back.
void addTouchLayoutEditor(Scene& scene, Transform* canvas, Transform& settingsWindow, MainMenuController& menu) {
    // The backdrop hangs from the canvas and not from the settings window, so the editor can use
    // the whole screen. It is created after the settings page and so lies over it.
    const Overlay o = overlay(scene, "TouchLayoutEditor", canvas, {980, 330}, kOverlayColour);
    SceneObject* editorObj = o.backdrop;
    // Raises the tool strip above the middle of the screen.
    o.window->getComponent<RectTransform>()->setAnchoredPosition({0, 230});
    Transform* w = &o.window->transform();
    // The component sits on the backdrop, so showing or hiding that one object switches the editor
    // together with its tools and preview.
    auto* editor = editorObj->addComponent<TouchLayoutEditor>();
    label(scene, "Title", w, at(0.5f, 1, 0, -16, 900, 50), "DRAG A CONTROL; TAP IT TO SIZE AND FADE IT", 30);
    editor->selectedName = label(scene, "Selected", w, at(0.5f, 1, 0, -66, 900, 44), "", 30);
    label(scene, "SizeCaption", w, at(0, 1, 40, -120, 180, 44), "SIZE", 30);
    editor->sizeSlider = slider(scene, "SizeSlider", w, at(0, 1, 240, -120, 680, 40));
    label(scene, "OpacityCaption", w, at(0, 1, 40, -180, 180, 44), "OPACITY", 30);
    editor->opacitySlider = slider(scene, "OpacitySlider", w, at(0, 1, 240, -180, 680, 40));
    // The handler is bound by its name as a string, which the compiler does not check: renaming
    // the method means changing the string as well. The same holds for the other buttons bound
    // this way.
    button(scene, "ResetLayoutButton", w, at(0, 0, 30, 25, 280, 80), "RESET", *editor, "ResetLayout");
    Button* left =
        button(scene, "LeftHandedButton", w, at(0.5f, 0, 0, 25, 320, 80), "LEFT-HANDED", *editor, "LeftHandedButton");
    // A child of the button, so it moves and hides with it; the editor gets the pointer to show
    // which way the layout is set.
    editor->leftHandedTick =
        panel(scene, "LeftHandedTick", &left->object().transform(), at(1, 0.5f, -16, 0, 36, 36), kMarkColour);
    Button* done = plainButton(scene, "DoneButton", w, at(1, 0, -30, 25, 280, 80), "DONE");
    hideOnClick(done, editorObj);
    mainmenuparts::closeKey(menu, done);
    // Over the tool strip, so a control dragged across it stays in sight.
    SceneObject* preview = box(scene, "Preview", &editorObj->transform(), kCentred);
    // The box starts as a centred one and is stretched here over the whole backdrop, so the
    // controls are laid out against the full screen area.
    stretch(preview);
    hudpreview::addControls(*preview);
    editor->preview = preview;
    editorObj->setActive(false);

    // Takes the cell under the frame cap switch. The settings page is left open, so DONE, which
    // hides just the editor, brings the player back to it.
    Button* open = plainButton(scene, "TouchLayoutButton", &settingsWindow, cell(2, 1), "TOUCH LAYOUT");
    Ref<SceneObject> editorRef(editorObj);
    open->addListener([editorRef] {
        if (editorRef) editorRef->setActive(true);
    });
}

}  // namespace

namespace mainmenuparts {

// Builds the page hidden and hands it to the menu as DailyReward; no button that opens it is made
// here. The tiles, pictures, texts and claim button are passed to the DailyRewardPanel on the
// backdrop, which runs them.
void addDailyReward(Scene& scene, Transform* canvas, MainMenuController& menu) {
    // The reward's state and clock outlive this scene; a later menu's copy steps aside.
    scene.createObject("DailyRewards")->addComponent<DailyRewards>();

    const Overlay o = overlay(scene, "DailyReward", canvas, {1600, 760}, kOverlayColour, kTopBarHeight);
    SceneObject* daily = o.backdrop;
    Transform* d = &o.window->transform();
    auto* rewardPanel = daily->addComponent<DailyRewardPanel>();
    label(scene, "Title", d, at(0.5f, 1, 0, -30, 800, 80), "DAILY REWARD", 48);
    // Days count from 1, so day 1 starts 55 from the window's left edge and day 2 at 270.
    for (int day = 1; day <= DailyRewards::kCycleDays; ++day) {
        SceneObject* tile = panel(scene, "Day" + std::to_string(day), d,
                                  at(0, 0.5f, 55 + 215.0f * (day - 1), 40, kTileSize.x, kTileSize.y), kTileColour);
        Transform* t = &tile->transform();
        // The three marks are as large as the tile and are made before the labels, so the day and
        // its grant stay readable over whichever mark is shown.
        hiddenPanel(scene, "NextDay", t, kTileSize, kMarkColour);
        hiddenPanel(scene, "Claimed", t, kTileSize, kClaimedColour);
        hiddenPanel(scene, "Available", t, kTileSize, kMarkColour);
        label(scene, "Label", t, at(0.5f, 1, 0, -10, 180, 60), "DAY " + std::to_string(day), 32);
        label(scene, "Grant", t, at(0.5f, 0, 0, 10, 180, 100),
              DailyRewardPanel::grantText(DailyRewardPanel::grantFor(day)), 22);
        // Tiles are stored from index 0, so day 3 is tiles[2]. The reward pictures below are
        // indexed by the day itself, so day 3 there is rewardPictures[3].
        rewardPanel->tiles.emplace_back(tile);
    }
    // Index 0 before the first claim, then one per day.
    for (int day = 0; day <= DailyRewards::kCycleDays; ++day) {
        // The pictures share one place in the window's top right corner, so two shown at once
        // would cover each other.
        SceneObject* pic = box(scene, "RewardPicture" + std::to_string(day), d, at(1, 1, -140, -20, 100, 100));
        pic->addComponent<Image>()->picture = Picture("daily reward " + std::to_string(day));
        rewardPanel->rewardPictures.emplace_back(pic);
    }
    Button* claim = button(scene, "ClaimButton", d, at(0.5f, 0, 0, 30, 360, 100), "CLAIM", *rewardPanel, "ClaimReward");
    // The panel gets the object and not the Button component, so it can show or hide the button as
    // a whole.
    rewardPanel->claimButton = &claim->object();
    rewardPanel->countdownText = label(scene, "Countdown", d, at(0.5f, 0, 0, 150, 400, 60), "00:00:00", 40);

    // Back first: with the panel open on the main page it puts the exit button back.
    Button* close = button(scene, "CloseButton", d, at(1, 1, -20, -20, 100, 80), "X", menu, "Back_BtnClick");
    close->addListener(*rewardPanel, "CloseDailyReward");
    closeKey(menu, close);

    // A child of the daily page, made after its window: it lies over the tiles, and closing the
    // page takes it off the screen too.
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

// The page is a view onto the strip; LevelsUnlock fills the strip from the template and the
// spacing given here. The loading screen is passed in because it is built elsewhere.
void addLevelMap(Scene& scene, Transform* canvas, SceneObject& mainPage, SceneObject& loadingScreen,
                 MainMenuController& menu) {
    // The page covers the whole screen, and the strip's window spans its width
    // less a margin: ten buttons (one scroll step) on a 16:9 screen, fewer on
    // a narrower one; the scroll strip clips the buttons outside it.
    const Overlay o = overlay(scene, kLevelMapName, canvas, {0, 0}, kOverlayColour, kTopBarHeight);
    // The overlay was made with a window of size zero, so without this stretch the title, strip
    // and back button would have no area to be placed in.
    stretch(o.window);
    SceneObject* page = o.backdrop;
    Transform* p = &o.window->transform();
    label(scene, "Title", p, at(0.5f, 1, 0, -30, 800, 90), "CAMPAIGN", 48);
    SceneObject* viewport =
        box(scene, "Viewport", p, at(0.5f, 0.5f, 0, 0, -2 * kStripWindowMargin, kStripWindowHeight));
    // Moving the side anchors to the parent's edges turns the width of -120 into "parent's width
    // less 120". On a page 1920 wide the viewport becomes 1800, which is ten button steps.
    viewport->getComponent<RectTransform>()->anchorMin.x = 0;
    viewport->getComponent<RectTransform>()->anchorMax.x = 1;
    SceneObject* strip = box(scene, "Content", &viewport->transform(), at(0, 0.5f, 0, 0, 0, 200));
    auto* scroll = viewport->addComponent<ScrollRect>();
    // The same rect goes to the scroll view and, as contentTransform, to the map. It starts with
    // no width because the number of levels is not known here.
    scroll->content = strip->getComponent<RectTransform>();
    scroll->vertical = false;
    // Outside the page: the map is built when the menu starts, and a picked
    // level's load goes on whatever the page does meanwhile.
    auto* map = scene.createObject("LevelsUnlock")->addComponent<LevelsUnlock>();
    map->levelButton = levelButtonTemplate();
    map->scrollViewContent = &strip->transform();
    map->contentTransform = strip->getComponent<RectTransform>();
    map->loadingPanel = &loadingScreen;
    map->buttonSpacing = kLevelButtonSpacing;

    Button* back = plainButton(scene, "BackButton", p, at(0, 1, 20, -30, 160, 90), "BACK");
    hideOnClick(back, page);
    closeKey(menu, back);
    Ref<SceneObject> pageRef(page);
    Button* open =
        plainButton(scene, "CampaignButton", &mainPage.transform(), at(0.5f, 0.5f, 0, -120, 420, 110), "CAMPAIGN");
    // Does not hide the main page: the map opens over it, so the back button has just this page to
    // close.
    open->addListener([pageRef] {
        if (pageRef) pageRef->setActive(true);
    });
    page->setActive(false);
}

// Call it after addSettingsAndAudio and once menu.ExitBtn is set, because it adds its listeners to
// buttons that must already exist. Where one is not found, that binding is skipped without a
// message.
void addPopUps(Scene& scene, Transform* canvas, SceneObject& mainPage, MainMenuController& menu) {
    SceneObject* holder = box(scene, "PopUpManager", canvas, kCentred);
    stretch(holder, 0, 0, 0, kTopBarHeight);
    const Overlay o = overlay(scene, "Dialog", &holder->transform(), {1000, 520}, kOverlayColour);
    SceneObject* dialog = o.backdrop;
    // The manager sits on the holder, which stays active, and not on the dialog, which is hidden
    // between questions.
    auto* popups = holder->addComponent<PopUpManager>();
    Transform* d = &o.window->transform();
    popups->heading = label(scene, "Heading", d, at(0.5f, 1, 0, -30, 900, 80), "", 48);
    popups->description = label(scene, "Description", d, at(0.5f, 0.5f, 0, 20, 900, 120), "", 36);
    popups->yes = plainButton(scene, "Yes", d, at(0, 0, 80, 40, 300, 110), "YES");
    popups->no = plainButton(scene, "No", d, at(1, 0, -80, 40, 300, 110), "NO");
    // The close key is tied to NO, so backing out of a question declines it.
    closeKey(menu, popups->no.get());
    dialog->setActive(false);

    Transform* m = &mainPage.transform();
    // These three get no listener here; the manager receives them as fields. Their offsets step by
    // 220 from the right edge, which leaves 20 between buttons 200 wide.
    popups->rateButton = plainButton(scene, "RateButton", m, at(1, 0, -30, 30, 200, 90), "RATE");
    popups->moreButton = plainButton(scene, "MoreButton", m, at(1, 0, -250, 30, 200, 90), "MORE");
    popups->privacyButton = plainButton(scene, "PrivacyButton", m, at(1, 0, -470, 30, 200, 90), "PRIVACY");
    popups->mainMenuScreen = &mainPage;
    // The path depends on the overlay naming its inner object "Window" and on the settings hanging
    // directly from this canvas; changing either breaks the lookup.
    if (Transform* other = canvas->find(std::string(kSettingsName) + "/Window/" + kOtherGameButtonName))
        if (auto* b = other->object().getComponent<Button>()) b->addListener(*popups, "newGame");
    // The exit button asks first.
    if (menu.ExitBtn)
        if (auto* exit = menu.ExitBtn->getComponent<Button>())
            exit->addListener(*popups, "onMainButtonClicked", "Exit");
}

// Needs the menu's two audio sources, the strip and the character to exist beforehand, and must
// itself run before addPopUps. It creates the controls and passes them to GameSettings, which
// holds the handlers for most of them.
void addSettingsAndAudio(Scene& scene, Transform* canvas, SceneObject& mainPage, MainMenuController& menu,
                         GameSettings& settings) {
    const Overlay o = overlay(scene, kSettingsName, canvas, kSettingsSize, kOverlayColour, kTopBarHeight);
    SceneObject* panelObj = o.backdrop;
    Transform* p = &o.window->transform();
    label(scene, "Title", p, at(0.5f, 1, 0, -30, 600, 80), "SETTINGS", 48);
    // The sound switch is two buttons shown in turn: the one shown says the
    // state, and pressing it turns the sound the other way.
    Button* on = button(scene, "SoundOnButton", p, cell(0, 0), "SOUND ON", settings, "SoundOnOff", GameSettings::kOff);
    settings.SoundOn = &on->object();
    Button* off =
        button(scene, "SoundOffButton", p, cell(0, 0), "SOUND OFF", settings, "SoundOnOff", GameSettings::kOn);
    settings.SoundOff = &off->object();
    Button* music = button(scene, "MusicButton", p, cell(0, 1), "MUSIC", settings, "MusicButton");
    settings.MusicTickSign =
        panel(scene, "MusicTick", &music->object().transform(), at(1, 0.5f, -20, 0, 44, 44), kMarkColour);
    Button* vib = button(scene, "VibrationButton", p, cell(0, 2), "VIBRATION", settings, "vibrationButton");
    settings.vibrationTickSign =
        panel(scene, "VibrationTick", &vib->object().transform(), at(1, 0.5f, -20, 0, 44, 44), kMarkColour);
    // The sources are taken from the menu at this moment, so they must be set on it before this
    // call.
    settings.ButtonAudioSource = menu.MainAudioSource;
    settings.BGAudioSource = menu.BGMusicSource;

    // The language and the links.
    button(scene, "LanguageButton", p, cell(1, 0), "LANGUAGE", menu, "ShowChangeLanguagePanel");
    // Without a strip in the scene the button is not made and its cell stays empty, so the strip
    // has to be built first.
    if (MenuManager* strip = scene.findObjectOfType<MenuManager>(true))
        button(scene, "RateUsButton", p, cell(1, 1), "RATE US", *strip, "RateUsLink");
    // The pop-ups bind it: they are built after the settings, over them.
    plainButton(scene, kOtherGameButtonName, p, cell(1, 2), "OUR OTHER GAME");

    // For weak phones and for the player's hands.
    Button* cap = button(scene, "FrameRateButton", p, cell(2, 0), "", settings, "FrameRateButton");
    // The button is made with an empty label and given its own caption, because the settings need
    // the pointer to rewrite the text when the cap changes.
    settings.frameRateText = caption(scene, "Caption", cap->object(), "FRAME CAP 60");
    settings.renderScaleText = label(scene, "RenderScaleCaption", p, captionRow(0), "", 32);
    settings.renderScaleSlider = slider(scene, "RenderScaleSlider", p, sliderRow(0));
    label(scene, "SensitivityCaption", p, captionRow(1), "LOOK SENSITIVITY", 32);
    Slider* look = slider(scene, "SensitivitySlider", p, sliderRow(1));
    // The limits come from the level builders and are not repeated here, so there is one place to
    // change them. They are set before the settings receive the slider.
    const levelbuilders::SliderRange range = levelbuilders::sensitivityRange();
    look->setRange(range.min, range.max);
    settings.sensitivitySlider = look;
    addTouchLayoutEditor(scene, canvas, *p, menu);

    Button* close = plainButton(scene, "CloseButton", p, at(1, 1, -20, -20, 100, 80), "X");
    hideOnClick(close, panelObj);
    closeKey(menu, close);
    panelObj->setActive(false);

    // Two listeners share the click: the menu's own handler is added first, then the one below
    // that shows the page.
    Button* open = button(scene, "SettingsButton", &mainPage.transform(), at(1, 1, -370, -30, 180, 90), "SETTINGS",
                          menu, "Setting_BtnClick");
    Ref<SceneObject> settingsRef(panelObj);
    open->addListener([settingsRef] {
        if (settingsRef) settingsRef->setActive(true);
    });

    SceneObject* voice = scene.createObject("VoiceOver");
    auto* voiceSource = voice->addComponent<AudioSource>();
    // Keeps the source silent until a clip is asked for.
    voiceSource->playOnAwake = false;
    auto* voiceOver = voice->addComponent<SoundManager>();
    voiceOver->audioSource = voiceSource;
    voiceOver->clips = soundtable::numbered("SoundManager clips");

    // The main page's character wears a random name on its tag.
    if (SceneObject* character = scene.find("Character")) {
        // The character is created by addGunsShop, so that has to run earlier; otherwise no name
        // tag is made.
        auto* named = character->addComponent<PlayerName>();
        // The tag belongs to the main page and not to the character, so it disappears with the
        // page when another one replaces it.
        named->textName =
            label(scene, "CharacterName", &mainPage.transform(), at(0.5f, 0.5f, 420, 150, 300, 60), "", 36);
    }
}

}  // namespace mainmenuparts
