/*
 * Draws two teams from one bot table, reveals them on the menu panel, loads the match scene and
 * keeps the profiles' kills, deaths and strength. A start press goes through startPanel, which
 * draws the teams with Reset_Teams and then runs the two reveals beside a start delay; the delay
 * ends in StartGame or StartGame_GrenadeMode. The object is kept across scenes, so the lists drawn
 * in the menu are there for the match to spawn from and score against. BOTS and the team lists
 * share the same profile objects, so a change made through one list shows in the other.
 */
#include "game/teammatch/tdmplayershandlerscript.h"

#include <algorithm>

#include "engine/audio/audiosource.h"
#include "engine/log/log.h"
#include "engine/math/saturating.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/rand/rand.h"
#include "engine/scenes/scenedirector.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/uifields.h"
#include "game/core/analyticsevents.h"
#include "game/core/crossscenestate.h"
#include "game/core/gameevents.h"
#include "game/core/loading.h"
#include "game/core/menulinks.h"
#include "game/core/prefkey.h"
#include "game/core/savedkeys.h"
#include "game/core/sceneloads.h"
#include "game/core/showobject.h"
#include "game/teammatch/profilefields.h"
#include "packages/services/analytics.h"

using namespace engine;

namespace {

// A panel slot: child 0 the avatar image, child 1 the name text, child 2 a
// holder whose child 0 is the flag image.
constexpr int kAvatarChild = 0;
constexpr int kNameChild = 1;
constexpr int kFlagHolderChild = 2;

// Walks from the slot to its holder and on to the holder's first child. A missing child at either
// step, or a child without an image, gives null, and showSlot then leaves the flag out.
Image* flagImage(SceneObject& slot) {
    Transform* holder = slot.transform().child(kFlagHolderChild);
    Transform* flag = holder ? holder->child(0) : nullptr;
    return flag ? flag->object().getComponent<Image>() : nullptr;
}

}  // namespace

const engine::FieldTable& TDMPlayersHandlerScript::publishedFields() {
    using C = TDMPlayersHandlerScript;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, isStartClick),
        FPS_FIELD(C, playerID),
        FPS_FIELD(C, ownPlayerName),
        FPS_FIELD(C, myInfo),
        FPS_FIELD(C, BOTS),
        FPS_FIELD(C, TeamAPlayers),
        // Set from outside (tunables, --set), a team must fit the bot table: team A is the
        // player and its first half, team B its second half. A size beyond that would make
        // every loop over a team (draws, spawns) run on without end.
        {"playerInTeamA", [](const C& c) { return c.playerInTeamA; },
         [](C& c, int size) {
             // Half the table plus the player is the limit: 10 bots allow sizes 1 to 6. Returning
             // false leaves the old size in place. The table is measured as it is at the time of
             // the call.
             if (size < 1 || size > static_cast<int>(c.BOTS.size()) / 2 + 1) return false;
             c.playerInTeamA = size;
             return true;
         }},
        FPS_FIELD(C, TeamBPlayers),
        {"playerInTeamB", [](const C& c) { return c.playerInTeamB; },
         [](C& c, int size) {
             // With an odd count the second half is the larger one: 11 bots split into entries 0
             // to 4 and 5 to 10, so team B may have up to 6.
             const int n = static_cast<int>(c.BOTS.size());
             if (size < 0 || size > n - n / 2) return false;
             c.playerInTeamB = size;
             return true;
         }},
        FPS_FIELD(C, teamAPlayerDataHolder),
        FPS_FIELD(C, teamBPlayerDataHolder),
        FPS_FIELD(C, btnStart),
        FPS_FIELD(C, btnStart_GrenadeMode),
        FPS_FIELD(C, loading),
        FPS_FIELD(C, tempselectedmode),
        FPS_FIELD(C, playerInfos),
        FPS_FIELD(C, FlagSprites),
        FPS_FIELD(C, firstTime),
    });
    return table;
}

TDMPlayersHandlerScript::TDMPlayersHandlerScript() {
    operation("BtnStartOnClick", [this](const Value&) { BtnStartOnClick(); });
    operation("BtnStartOnClick_GrenadeMode", [this](const Value&) { BtnStartOnClick_GrenadeMode(); });
    operation("GameStartBack", [this](const Value&) { GameStartBack(); });
    operation("Reset_Teams", [this](const Value&) { Reset_Teams(); });
    operation("ResetKillsAndDeathsForEachProfile", [this](const Value&) { ResetKillsAndDeathsForEachProfile(); });
    operation("StartGame", [this](const Value&) { StartGame(); });
    operation("StartGame_GrenadeMode", [this](const Value&) { StartGame_GrenadeMode(); });
}

void TDMPlayersHandlerScript::awake() {
    // The default name has to be saved before start() and Reset_Teams read it into ownPlayerName
    // and the player's profile.
    if (!SavedKeys::PlayerName.present()) SavedKeys::PlayerName.write(SavedKeys::MenuDefaultPlayerName);
    // A roster kept from an earlier visit to the menu (one the player left
    // through a campaign level, say) would otherwise be the one a match finds
    // instead of the one this menu's panel draws.
    for (TDMPlayersHandlerScript* other : object().scene().findObjectsOfType<TDMPlayersHandlerScript>(true))
        if (other != this && &other->object() != &object()) destroy(&other->object().transform().root()->object());
    object().transform().root()->object().keepAcrossScenes();
    // The roster outlives the menu, but what its panel started belongs to the
    // menu: a reveal or a start delay still running in the next scene would
    // load a match from there.
    GameEvents::current().sceneLoadStarting.listen(*this, [this] { stopPanel(); });
}

// Gives each bot a random flag, and several bots may share one. The early return matters because
// an empty list has no index to draw. The player's own flag is set later, in TeamAPresentation.
void TDMPlayersHandlerScript::onEnable() {
    if (FlagSprites.empty()) return;
    const int count = static_cast<int>(FlagSprites.size());
    for (const PlayerInfoPtr& bot : BOTS)
        if (bot) bot->countryFlag = FlagSprites[Rand::range(0, count)];
}

// In the main menu this fills both teams with a provisional line-up, which the first Reset_Teams
// replaces. In another scene the lists are only put in order and the player's name is read.
void TDMPlayersHandlerScript::start() {
    orderByKills(TeamAPlayers);
    orderByKills(TeamBPlayers);
    ownPlayerName = SavedKeys::PlayerName.read();
    if (!inMainMenu()) return;
    TeamAPlayers.clear();
    TeamBPlayers.clear();
    if (myInfo) {
        myInfo->playerName = SavedKeys::PlayerName.read();
        TeamAPlayers.push_back(myInfo);
    }
    // The first half of the table serves team A and the second half team B, so the teams never
    // share an entry. With 10 bots and sizes of 5, team A draws 4 times from 0 to 4 and team B 5
    // times from 5 to 9.
    const int n = static_cast<int>(BOTS.size());
    fillProvisional(TeamAPlayers, 0, n / 2, playerInTeamA - 1);
    fillProvisional(TeamBPlayers, n / 2, n, playerInTeamB);
}

bool TDMPlayersHandlerScript::inMainMenu() const { return Scenes::activeName() == PrefKey::MainMenuSceneName; }

// Most kills first, with an empty entry counted as zero. The sort is stable, so profiles with
// equal kills keep their earlier order.
void TDMPlayersHandlerScript::orderByKills(std::vector<PlayerInfoPtr>& team) {
    std::stable_sort(team.begin(), team.end(), [](const PlayerInfoPtr& a, const PlayerInfoPtr& b) {
        return (a ? a->playerKills : 0) > (b ? b->playerKills : 0);
    });
}

// Draws without marking anything as taken, so a profile can come up twice. An empty table entry is
// skipped without a new draw, which can leave the team shorter than count.
void TDMPlayersHandlerScript::fillProvisional(std::vector<PlayerInfoPtr>& team, int from, int to, int count) {
    if (to <= from) return;
    for (int k = 0; k < count; ++k)
        if (const PlayerInfoPtr& p = BOTS[static_cast<size_t>(Rand::range(from, to))]) team.push_back(p);
}

// Outside the main menu this only sorts the lists and refreshes the player's name; the teams of a
// running match are not drawn again.
void TDMPlayersHandlerScript::Reset_Teams() {
    orderByKills(TeamAPlayers);
    orderByKills(TeamBPlayers);
    if (myInfo) myInfo->playerName = SavedKeys::PlayerName.read();
    if (!inMainMenu()) return;

    TeamAPlayers.clear();
    TeamBPlayers.clear();
    // Marks left from the last draw would make those profiles count as taken, and each further
    // press would find fewer free ones.
    for (const PlayerInfoPtr& bot : BOTS)
        if (bot) bot->isAssigned = false;
    ownPlayerName = SavedKeys::PlayerName.read();
    // Flips the saved arrangement between 0 and 1 on each draw. SpawnManager::waitingProfile reads
    // it: at 1 friendly bots wait for a clear spawn point, otherwise they appear at once.
    SavedKeys::TeamsArrangement.write(SavedKeys::TeamsArrangement.read() != 0 ? 0 : 1);

    // The player goes in before the bots because SpawnManager and TdmAI take team A's entry 0 to
    // be the player.
    if (myInfo) TeamAPlayers.push_back(myInfo);
    const int n = static_cast<int>(BOTS.size());
    drawInto(TeamAPlayers, 0, n / 2, playerInTeamA - 1, "A");
    // The number of draws here is kTeamBDraws, not playerInTeamB. The reveal and the spawning go
    // by playerInTeamB and check the list's length for themselves.
    drawInto(TeamBPlayers, n / 2, n, kTeamBDraws, "B");
}

// Draws up to count different profiles from entries from to to - 1. Unlike fillProvisional it
// marks each one as assigned, so no profile is drawn twice.
void TDMPlayersHandlerScript::drawInto(std::vector<PlayerInfoPtr>& team, int from, int to, int count,
                                       const char* teamName) {
    auto free = [this](int i) { return BOTS[static_cast<size_t>(i)] && !BOTS[static_cast<size_t>(i)]->isAssigned; };
    for (int k = 0; k < count; ++k) {
        bool any = false;
        // This scan proves that at least one profile is free, which is what lets the redraw loop
        // below come to an end.
        for (int i = from; i < to && !any; ++i) any = free(i);
        // Redrawing until an unassigned profile comes up would never end here.
        if (!any) {
            Log::error(std::string("Team ") + teamName + " has " + std::to_string(k) + " of " + std::to_string(count) +
                       " bots: the bot table has no more unassigned profiles for it");
            return;
        }
        // Taken entries are simply drawn again, which leaves each free one the same chance. If
        // only entry 3 of 0 to 4 is free, the loop runs until 3 comes up.
        int i = Rand::range(from, to);
        while (!free(i)) i = Rand::range(from, to);
        BOTS[static_cast<size_t>(i)]->isAssigned = true;
        team.push_back(BOTS[static_cast<size_t>(i)]);
    }
}

// ---- the panel ---------------------------------------------------------------------

void TDMPlayersHandlerScript::startPanel(int mode, bool grenade) {
    show(btnStart, false);
    show(btnStart_GrenadeMode, false);
    // Has to be set before the reveal starts, since TeamBPresentation reads it at its end to
    // choose which button to bring back.
    tempselectedmode = mode;
    // The draw comes before the reveals because they read the team lists as they go.
    Reset_Teams();
    // A second press draws anew and replays the reveal; the first start delay keeps running.
    if (teamA_) stopSequence(teamA_);
    // A reveal left running from the last press would fill slots alongside the new one.
    if (teamB_) stopSequence(teamB_);
    hideSlots();
    teamA_ = startSequence(TeamAPresentation());
    teamB_ = startSequence(TeamBPresentation());
    // stopPanel empties this handle, and that is what allows a later press to start a delay again.
    if (!startDelay_) startDelay_ = startSequence(grenade ? StartDelay_GrenadeMode() : StartDelay());
}

// Both start buttons ask this before they touch anything, because a press during a load would
// otherwise draw new teams for a match that is already on its way.
bool TDMPlayersHandlerScript::refusedDuringLoad() {
    if (!SceneLoads::underway()) return false;
    Log::info("A scene load is under way; the team match is not started");
    return true;
}

void TDMPlayersHandlerScript::BtnStartOnClick() {
    if (refusedDuringLoad()) return;
    startPanel(kTeamDeathmatch, false);
    // No handle is kept for this sequence. Only stopAllSequences in stopPanel can end it early,
    // which is why GameStartBack turns the music on again itself.
    startSequence(TDMPanelSoundManager());
    services::Analytics::logEvent(AnalyticsEvents::TDM_Mode_Selected);
}

void TDMPlayersHandlerScript::BtnStartOnClick_GrenadeMode() {
    if (refusedDuringLoad()) return;
    MenuLinks::openTeamMatchPage();
    startPanel(kGrenadeMatch, true);
}

void TDMPlayersHandlerScript::stopPanel() {
    stopAllSequences();
    // The handles are emptied along with the sequences; a startDelay_ left set would make
    // startPanel believe a delay is still running and never start the match.
    teamA_ = teamB_ = startDelay_ = {};
}

void TDMPlayersHandlerScript::GameStartBack() {
    stopPanel();
    // Back to the idle panel, ready for another press.
    show(btnStart, true);
    show(btnStart_GrenadeMode, true);
    // The music pause may have been cut short.
    if (AudioSource* music = MenuLinks::music()) music->setEnabled(true);
}

void TDMPlayersHandlerScript::hideSlots() {
    for (const auto& slot : teamAPlayerDataHolder) show(slot, false);
    for (const auto& slot : teamBPlayerDataHolder) show(slot, false);
}

// Each part is optional: a missing child or component is skipped and the rest is still filled in.
// The slot is activated last, so it does not appear with the picture and name of an earlier draw.
void TDMPlayersHandlerScript::showSlot(SceneObject& slot, const PlayerInfo& p, const Picture& flag) {
    if (Transform* avatar = slot.transform().child(kAvatarChild))
        if (auto* image = avatar->object().getComponent<Image>()) image->picture = p.PlayerIcon;
    if (Transform* name = slot.transform().child(kNameChild))
        if (auto* text = name->object().getComponent<Text>()) text->text = p.playerName;
    if (Image* image = flagImage(slot)) image->picture = flag;
    slot.setActive(true);
}

Sequence TDMPlayersHandlerScript::TeamAPresentation() {
    for (int i = 0; i < playerInTeamA; ++i) {
        co_await realSeconds(kTeamASlotSeconds);
        const auto k = static_cast<size_t>(i);
        // The wait comes before this test, so an entry without a profile or a slot still takes its
        // turn and the later ones keep their pace. The lists are looked at again after each wait.
        if (k >= TeamAPlayers.size() || !TeamAPlayers[k] || k >= teamAPlayerDataHolder.size()) continue;
        SceneObject* slot = teamAPlayerDataHolder[k].get();
        if (!slot) continue;
        PlayerInfoPtr entry = TeamAPlayers[k];
        // The player is recognised by ID. The saved flag replaces the profile's flag only if it is
        // a valid index into FlagSprites; otherwise the flag stays as it was.
        if (myInfo && entry->playerID == myInfo->playerID) {
            entry = myInfo;
            const int flag = SavedKeys::PlayerFlag.read();
            if (flag >= 0 && flag < static_cast<int>(FlagSprites.size()))
                myInfo->countryFlag = FlagSprites[static_cast<size_t>(flag)];
        }
        showSlot(*slot, *entry, entry->countryFlag);
    }
}

Sequence TDMPlayersHandlerScript::TeamBPresentation() {
    // One wait comes before the first slot and one after each, so a team of 5 takes 6 waits before
    // the button returns.
    co_await realSeconds(kTeamBSlotSeconds);
    for (int i = 0; i < playerInTeamB; ++i) {
        const auto k = static_cast<size_t>(i);
        if (k < TeamBPlayers.size() && TeamBPlayers[k] && k < teamBPlayerDataHolder.size())
            if (SceneObject* slot = teamBPlayerDataHolder[k].get())
                showSlot(*slot, *TeamBPlayers[k], TeamBPlayers[k]->countryFlag);
        co_await realSeconds(kTeamBSlotSeconds);
    }
    // Only the button of the chosen mode comes back; the other stays hidden until GameStartBack
    // shows both.
    show(tempselectedmode == kTeamDeathmatch ? btnStart : btnStart_GrenadeMode, true);
}

Sequence TDMPlayersHandlerScript::StartDelay() {
    co_await seconds(kStartDelaySeconds);
    // StartGame stops the panel's sequences, and this is one of them, so no further step should be
    // placed after the call.
    StartGame();
}

Sequence TDMPlayersHandlerScript::StartDelay_GrenadeMode() {
    co_await seconds(kStartDelaySeconds);
    StartGame_GrenadeMode();
}

void TDMPlayersHandlerScript::StartGame() {
    stopPanel();
    // The mode is written only once the load has been accepted. A refused load leaves menuMode as
    // it was, though the panel's sequences have been stopped by then.
    if (!SceneLoads::loadAsync(PrefKey::TDMSceneName)) return;
    CrossSceneState::current().menuMode = CrossSceneState::kTeamDeathmatchMode;
}

void TDMPlayersHandlerScript::StartGame_GrenadeMode() {
    stopPanel();
    std::shared_ptr<LoadOperation> op = SceneLoads::loadAsync(PrefKey::GrenadeSceneName);
    if (!op) return;
    CrossSceneState::current().menuMode = CrossSceneState::kGrenadeMatchMode;
    show(loading, true);
    // The load is already under way here, so without a loading object or its Loading component it
    // goes on with no bar to follow it.
    if (Loading* bar = loading ? loading->getComponent<Loading>() : nullptr) bar->LoadScene(op);
}

Sequence TDMPlayersHandlerScript::TDMPanelSoundManager() {
    AudioSource* music = MenuLinks::music();
    // Held as a Ref across the wait and tested again afterwards, since the audio source may be
    // gone by then. With no music at the start, nothing is switched off or on.
    Ref<AudioSource> source = music;
    if (music) music->setEnabled(false);
    co_await seconds(kMusicPauseSeconds);
    if (source) source->setEnabled(true);
}

// ---- match bookkeeping ---------------------------------------------------------------

PlayerInfoPtr TDMPlayersHandlerScript::findEntry(const std::vector<PlayerInfoPtr>& team, int id) {
    // The first entry with the ID wins and empty entries are passed over.
    for (const PlayerInfoPtr& p : team)
        if (p && p->playerID == id) return p;
    return nullptr;
}

// Gives a borrowed pointer for a change in place; the profile stays owned by the lists that hold
// it.
PlayerInfo* TDMPlayersHandlerScript::find(std::vector<PlayerInfoPtr>& team, int id) {
    return findEntry(team, id).get();
}

// Counts kills by team A's bots. A kill credited to the player does not come this way:
// TdmAI::credit adds it to myInfo directly. An ID that is not in the team is logged and changes
// nothing.
void TDMPlayersHandlerScript::AddKillForPlayer(const PlayerInfo& p) {
    if (PlayerInfo* found = find(TeamAPlayers, p.playerID))
        found->playerKills = engine::saturatingAdd(found->playerKills, 1);
    else Log::info(p.playerName + " Kill Player Player info not found!!");
}

void TDMPlayersHandlerScript::AddKillForEnemy(const PlayerInfo& p) {
    if (PlayerInfo* found = find(TeamBPlayers, p.playerID))
        found->playerKills = engine::saturatingAdd(found->playerKills, 1);
    else Log::info(p.playerName + " Kill Enemy Player info not found!!");
}

void TDMPlayersHandlerScript::AddDeathForPlayer(const PlayerInfo& p) {
    PlayerInfo* found = find(TeamAPlayers, p.playerID);
    if (!found) {
        Log::info(p.playerName + " Death Player Player info not found!!");
        return;
    }
    // isDead is what offers the profile to SpawnManager::waitingProfile, so without it the fallen
    // bot would get no replacement.
    found->isDead = true;
    found->playerDeaths = engine::saturatingAdd(found->playerDeaths, 1);
    // Each death makes the profile a little stronger, and the next bot that plays it starts with
    // the new values.
    TweakBotsHealthForPlayer(*found);
    TweakBotsDamageForPlayer(*found);
}

void TDMPlayersHandlerScript::AddDeathForEnemy(const PlayerInfo& p) {
    // The ID is used as an index into BOTS and is not searched for in team B, so a bot's playerID
    // has to equal its place in the table. The range check covers records with some other ID.
    const int id = p.playerID;
    if (id < 0 || id >= static_cast<int>(BOTS.size()) || !BOTS[static_cast<size_t>(id)]) {
        Log::info(p.playerName + " Death Enemy Player info not found!!");
        return;
    }
    PlayerInfo& entry = *BOTS[static_cast<size_t>(id)];
    entry.playerDeaths = engine::saturatingAdd(entry.playerDeaths, 1);
    entry.isDead = true;
    // The growth looks in TeamBPlayers, while the death above was counted in BOTS. A profile
    // outside team B therefore gets the death but no extra strength.
    TweakBotsHealthForEnemy(entry);
    TweakBotsDamageForEnemy(entry);
}

// The limit is tested before the step, so the last step may carry the value past kHealthGrowsUpTo,
// after which it stays put. Steps compound: at a step of 0.1, 50 would become 55 and then 60.5.
void TDMPlayersHandlerScript::growHealth(PlayerInfo& p) {
    if (p.botsMaxHealth <= kHealthGrowsUpTo) p.botsMaxHealth += p.botsMaxHealth * kStrengthStep;
}

// Follows the same rule as growHealth. TdmAI::takeProfile multiplies the weapon's damage by this
// value over the default one, so a profile at twice the default deals twice the weapon's damage.
void TDMPlayersHandlerScript::growDamage(PlayerInfo& p) {
    if (p.botsMaxDamage <= kDamageGrowsUpTo) p.botsMaxDamage += p.botsMaxDamage * kStrengthStep;
}

void TDMPlayersHandlerScript::TweakBotsHealthForPlayer(const PlayerInfo& p) {
    if (PlayerInfo* found = find(TeamAPlayers, p.playerID)) growHealth(*found);
}

void TDMPlayersHandlerScript::TweakBotsHealthForEnemy(const PlayerInfo& p) {
    if (PlayerInfo* found = find(TeamBPlayers, p.playerID)) growHealth(*found);
}

void TDMPlayersHandlerScript::TweakBotsDamageForPlayer(const PlayerInfo& p) {
    if (PlayerInfo* found = find(TeamAPlayers, p.playerID)) growDamage(*found);
}

void TDMPlayersHandlerScript::TweakBotsDamageForEnemy(const PlayerInfo& p) {
    if (PlayerInfo* found = find(TeamBPlayers, p.playerID)) growDamage(*found);
}

// Returns a shared pointer, so the caller may keep the profile even after the teams are drawn
// anew; null means that team A has no such ID.
PlayerInfoPtr TDMPlayersHandlerScript::SearchTeamAForPlayer(const PlayerInfo& killerInfo) {
    PlayerInfoPtr p = findEntry(TeamAPlayers, killerInfo.playerID);
    if (p) Log::error("Searched For A Team : " + p->playerName);
    return p;
}

PlayerInfoPtr TDMPlayersHandlerScript::SearchTeamBForPlayer(const PlayerInfo& killerInfo) {
    PlayerInfoPtr p = findEntry(TeamBPlayers, killerInfo.playerID);
    if (p) Log::error("Searched For B Team : " + p->playerName);
    return p;
}

// Goes through playerInfos only, so a profile in BOTS or a team is reset just when it is the same
// object. Grown health and damage and the isDead mark are left alone.
void TDMPlayersHandlerScript::ResetKillsAndDeathsForEachProfile() {
    for (const PlayerInfoPtr& p : playerInfos)
        if (p) {
            p->playerKills = 0;
            p->playerDeaths = 0;
        }
}
