/*
 * Builds the roster object and the panel that displays it, and ties the two together. The bot
 * table is read first and fills the roster; its team sizes then decide how many slots each column
 * gets. The slots and start buttons are stored back on the roster, and pressing a button calls the
 * roster by handler name. The slots are made blank and inactive, so no name, avatar or flag is
 * written into them here.
 */
#include "scenes/teammatchpanel.h"

#include <string>

#include "engine/objects/sceneobject.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "scenes/bottable.h"
#include "scenes/levelbuilders.h"

using namespace engine;
using levelbuilders::uiObject;
using namespace teammatchpanel;

namespace {

constexpr Vec2 kPanelSize{1600, 900};
constexpr Vec2 kSlotSize{520, 110};
constexpr float kSlotSpacing = 130.0f;
// The columns sit at -420 and 420, so with slots 520 wide there are 320 units free between them.
constexpr float kColumnX = 420.0f;
constexpr Vec2 kButtonSize{360, 100};

// A slot: child 0 the avatar, child 1 the name, child 2 a holder whose child 0 is the flag.
SceneObject* slot(Scene& scene, const std::string& name, Transform* column, int index) {
    SceneObject* s = uiObject(scene, name, column, kSlotSize);
    // Slots are stacked downwards from 260: index 0 is at 260, index 1 at 130 and index 2 at 0.
    // The spacing of 130 leaves 20 units between slots 110 high.
    s->getComponent<RectTransform>()->setAnchoredPosition({0, 260 - kSlotSpacing * static_cast<float>(index)});
    s->addComponent<Image>()->colour = Colour::black().withAlpha(0.4f);
    // The order of creation gives the children their numbers, so a new child belongs after the
    // holder.
    uiObject(scene, "Avatar", &s->transform(), {100, 100})->addComponent<Image>();
    uiObject(scene, "Name", &s->transform(), {300, 60})->addComponent<Text>();
    SceneObject* holder = uiObject(scene, "FlagHolder", &s->transform(), {80, 60});
    uiObject(scene, "Flag", &holder->transform(), {80, 60})->addComponent<Image>();
    s->setActive(false);
    return s;
}

SceneObject* column(Scene& scene, const char* name, Transform* panel, float x, const char* title) {
    SceneObject* c = uiObject(scene, name, panel, {kSlotSize.x, kPanelSize.y});
    c->getComponent<RectTransform>()->setAnchoredPosition({x, 0});
    uiObject(scene, "Title", &c->transform(), {kSlotSize.x, 80})->addComponent<Text>()->text = title;
    return c;
}

SceneObject* startButton(Scene& scene, const char* name, Transform* panel, float x, const char* label,
                         TDMPlayersHandlerScript& roster, const char* op) {
    SceneObject* b = uiObject(scene, name, panel, kButtonSize);
    b->getComponent<RectTransform>()->setAnchoredPosition({x, -380});
    b->addComponent<Image>();
    // The handler is named by text, so the compiler cannot notice when a roster method is renamed.
    b->addComponent<Button>()->addListener(roster, op);
    uiObject(scene, "Label", &b->transform(), kButtonSize)->addComponent<Text>()->text = label;
    return b;
}

}  // namespace

TeamMatchPanel addTeamMatchPanel(Scene& scene, Transform& canvas, SceneObject* loadingScreen) {
    const BotTable table = readBotTable();

    TeamMatchPanel out;
    SceneObject* rosterObject = scene.createObject(kRosterName);
    auto* roster = rosterObject->addComponent<TDMPlayersHandlerScript>();
    out.roster = roster;
    roster->BOTS = table.profiles();
    // myInfo is used straight after the component is added, so it has to exist by then, before any
    // later wake-up step.
    roster->myInfo->playerID = table.playerID;
    roster->myInfo->PlayerIcon = table.playerAvatar;
    roster->myInfo->botGunID = table.playerGunID;
    roster->playerInTeamA = table.playerInTeamA;
    roster->playerInTeamB = table.playerInTeamB;
    // The list of everyone is the bots followed by the player, who is therefore its last entry;
    // BOTS itself stays without the player.
    roster->playerInfos = roster->BOTS;
    roster->playerInfos.push_back(roster->myInfo);
    roster->FlagSprites = readFlagList();
    roster->loading = loadingScreen;

    SceneObject* panel = uiObject(scene, kPanelName, &canvas, kPanelSize);
    panel->addComponent<Image>()->colour = Colour::black().withAlpha(0.7f);
    out.panel = panel;
    Transform* p = &panel->transform();
    SceneObject* teamA = column(scene, "TeamA", p, -kColumnX, "YOUR TEAM");
    SceneObject* teamB = column(scene, "TeamB", p, kColumnX, "ENEMY TEAM");
    // The team sizes must already be set on the roster, as they bound both loops. A size of 0
    // leaves a column with just its title.
    for (int i = 0; i < roster->playerInTeamA; ++i)
        roster->teamAPlayerDataHolder.emplace_back(slot(scene, "SlotA" + std::to_string(i), &teamA->transform(), i));
    for (int i = 0; i < roster->playerInTeamB; ++i)
        roster->teamBPlayerDataHolder.emplace_back(slot(scene, "SlotB" + std::to_string(i), &teamB->transform(), i));
    roster->btnStart = startButton(scene, kStartButtonName, p, -220, "TEAM DEATHMATCH", *roster, "BtnStartOnClick");
    roster->btnStart_GrenadeMode =
        startButton(scene, kGrenadeStartButtonName, p, 220, "GRENADE MATCH", *roster, "BtnStartOnClick_GrenadeMode");
    panel->setActive(false);
    return out;
}
