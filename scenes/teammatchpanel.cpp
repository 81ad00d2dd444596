/*
 * Builds the team-match page of the menu together with the roster object behind it. The bot table
 * fills the roster first, because its team sizes then decide how many slots each column gets. Each
 * slot is handed to the roster as it is made, and both start buttons call back into the roster by
 * operation name. The page is hidden once everything on it stands.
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
#include "scenes/menuwidgets.h"

using namespace engine;
using levelbuilders::uiObject;
using namespace teammatchpanel;

namespace {

constexpr Vec2 kSlotSize{520, 90};
// Measured from top to top, so slots 90 high leave a gap of 10.
constexpr float kSlotSpacing = 100.0f;
// Columns 520 wide centred at -420 and 420 span -680 to -160 and 160 to 680, which leaves 320 free
// between them.
constexpr float kColumnX = 420.0f;
constexpr Vec2 kButtonSize{360, 100};
constexpr Colour kButtonColour = Colour::fromBytes(40, 70, 120, 230);

// `o` laid out by an anchor point (also its pivot) of its parent.
SceneObject* placed(SceneObject* o, Vec2 anchor, Vec2 offset) {
    auto* rect = o->getComponent<RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    // With the pivot on the anchor, the offset runs from a point of the parent to the same point
    // of `o`: anchor {1, 0.5} with offset {-10, 0} puts the right edge 10 inside the parent's
    // right edge.
    rect->pivot = anchor;
    rect->setAnchoredPosition(offset);
    return o;
}

// A slot: child 0 the avatar, child 1 the name, child 2 a holder whose child
// 0 is the flag; avatar on the left, the name beside it, the flag on the right.
SceneObject* slot(Scene& scene, const std::string& name, Transform* column, int index) {
    // The first slot starts 60 down, 10 below the title, which is 50 high. Slot 4 starts at -460
    // and ends at -550, so five slots fit the column's height of 560 and a sixth would hang out of
    // it.
    SceneObject* s = placed(uiObject(scene, name, column, kSlotSize), {0.5f, 1},
                            {0, -60 - kSlotSpacing * static_cast<float>(index)});
    s->addComponent<Image>()->colour = Colour::black().withAlpha(0.4f);
    placed(uiObject(scene, "Avatar", &s->transform(), {80, 80}), {0, 0.5f}, {5, 0})->addComponent<Image>();
    Text* n = placed(uiObject(scene, "Name", &s->transform(), {300, 60}), {0, 0.5f}, {100, 0})->addComponent<Text>();
    n->fontSize = 28;
    // Avatar, name and holder are told apart by child index, so a new child must be created after
    // these three.
    SceneObject* holder = placed(uiObject(scene, "FlagHolder", &s->transform(), {90, 60}), {1, 0.5f}, {-10, 0});
    uiObject(scene, "Flag", &holder->transform(), {90, 60})->addComponent<Image>();
    s->setActive(false);
    return s;
}

SceneObject* column(Scene& scene, const char* name, Transform* panel, float x, const char* title) {
    SceneObject* c = placed(uiObject(scene, name, panel, {kSlotSize.x, 560}), {0.5f, 1}, {x, -20});
    Text* t =
        placed(uiObject(scene, "Title", &c->transform(), {kSlotSize.x, 50}), {0.5f, 1}, {0, 0})->addComponent<Text>();
    t->text = title;
    t->fontSize = 32;
    return c;
}

SceneObject* startButton(Scene& scene, const char* name, Transform* panel, float x, const char* label,
                         TDMPlayersHandlerScript& roster, const char* op) {
    SceneObject* b = placed(uiObject(scene, name, panel, kButtonSize), {0.5f, 0}, {x, 30});
    b->addComponent<Image>()->colour = kButtonColour;
    // The roster's operation is bound by its name as text, so `op` has to change along with the
    // operation it names.
    b->addComponent<Button>()->addListener(roster, op);
    Text* t = uiObject(scene, "Label", &b->transform(), kButtonSize)->addComponent<Text>();
    t->text = label;
    t->fontSize = 30;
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
    roster->myInfo->playerID = table.playerID;
    roster->myInfo->PlayerIcon = table.playerAvatar;
    roster->myInfo->botGunID = table.playerGunID;
    roster->playerInTeamA = table.playerInTeamA;
    roster->playerInTeamB = table.playerInTeamB;
    roster->playerInfos = roster->BOTS;
    // The player's own entry is added after the bots, so it is the last one in `playerInfos`,
    // while `BOTS` is not given it.
    roster->playerInfos.push_back(roster->myInfo);
    roster->FlagSprites = readFlagList();
    roster->loading = loadingScreen;

    // A page of the menu: the screen below its top bar.
    SceneObject* panel = uiObject(scene, kPanelName, &canvas, {0, 0});
    menuwidgets::stretch(panel, 0, 0, 0, menuwidgets::kTopBarHeight);
    panel->addComponent<Image>()->colour = Colour::fromBytes(12, 16, 28, 240);
    out.panel = panel;
    Transform* p = &panel->transform();
    SceneObject* teamA = column(scene, "TeamA", p, -kColumnX, "YOUR TEAM");
    SceneObject* teamB = column(scene, "TeamB", p, kColumnX, "ENEMY TEAM");
    // The slots are added in index order, so a holder's place in the roster's list is also its row
    // in the column. A team size of 0 leaves the column with its title alone.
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
