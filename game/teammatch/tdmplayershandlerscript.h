// The team roster: the bot table, the player's own profile and the two team
// lists. It is made with the main-menu scene and survives scene loads, so the
// match scenes find the same profile objects. In the menu it draws the teams
// when a start button of the team-match panel is pressed, reveals them slot
// by slot on real time and loads the match ten seconds after the press; in a
// match the bot logic counts kills and deaths through it and the match
// manager reads its lists.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/sequences/sequence.h"
#include "engine/ui/picture.h"
#include "game/player/playerinfo.h"

namespace engine {
class SceneObject;
}

class TDMPlayersHandlerScript : public engine::Component {
    FPS_COMPONENT(TDMPlayersHandlerScript)
public:
    static constexpr int kTeamBDraws = 4;
    static constexpr float kTeamASlotSeconds = 1.0f;
    static constexpr float kTeamBSlotSeconds = 0.7f;
    static constexpr float kStartDelaySeconds = 10.0f;
    static constexpr float kMusicPauseSeconds = 3.0f;
    static constexpr float kStrengthStep = 0.15f;
    static constexpr float kHealthGrowsUpTo = 90.0f;
    static constexpr float kDamageGrowsUpTo = 10.0f;
    static constexpr int kTeamDeathmatch = 1;
    static constexpr int kGrenadeMatch = 2;

    TDMPlayersHandlerScript();

    static const engine::FieldTable& publishedFields();

    void awake() override;
    void onEnable() override;
    void start() override;

    // Menu side.
    void BtnStartOnClick();
    void BtnStartOnClick_GrenadeMode();
    void GameStartBack();
    void Reset_Teams();

    // Match side.
    void AddKillForPlayer(const PlayerInfo& p);
    void AddKillForEnemy(const PlayerInfo& p);
    void AddDeathForPlayer(const PlayerInfo& p);
    void AddDeathForEnemy(const PlayerInfo& p);
    void TweakBotsHealthForPlayer(const PlayerInfo& p);
    void TweakBotsHealthForEnemy(const PlayerInfo& p);
    void TweakBotsDamageForPlayer(const PlayerInfo& p);
    void TweakBotsDamageForEnemy(const PlayerInfo& p);
    PlayerInfoPtr SearchTeamAForPlayer(const PlayerInfo& killerInfo);
    PlayerInfoPtr SearchTeamBForPlayer(const PlayerInfo& killerInfo);
    void ResetKillsAndDeathsForEachProfile();

    // The timed parts of the panel, public for scene bindings.
    engine::Sequence TeamAPresentation();
    engine::Sequence TeamBPresentation();
    engine::Sequence StartDelay();
    engine::Sequence StartDelay_GrenadeMode();
    engine::Sequence TDMPanelSoundManager();
    void StartGame();
    void StartGame_GrenadeMode();

    bool isStartClick = false;
    int playerID = 0;
    std::string ownPlayerName;
    PlayerInfoPtr myInfo = std::make_shared<PlayerInfo>();
    std::vector<PlayerInfoPtr> BOTS;
    std::vector<PlayerInfoPtr> TeamAPlayers;
    int playerInTeamA = 4;
    std::vector<PlayerInfoPtr> TeamBPlayers;
    int playerInTeamB = 4;
    std::vector<engine::Ref<engine::SceneObject>> teamAPlayerDataHolder;
    std::vector<engine::Ref<engine::SceneObject>> teamBPlayerDataHolder;
    engine::Ref<engine::SceneObject> btnStart;
    engine::Ref<engine::SceneObject> btnStart_GrenadeMode;
    engine::Ref<engine::SceneObject> loading;
    int tempselectedmode = 0;
    std::vector<PlayerInfoPtr> playerInfos;
    std::vector<engine::Picture> FlagSprites;
    bool firstTime = false;

private:
    static void orderByKills(std::vector<PlayerInfoPtr>& team);
    bool inMainMenu() const;
    // A start pressed while a scene load is under way starts nothing.
    static bool refusedDuringLoad();
    // Draws `count` unassigned profiles of BOTS[from, to) into `team`; stops
    // early (with a log line) when the table has no unassigned profile left there.
    void drawInto(std::vector<PlayerInfoPtr>& team, int from, int to, int count, const char* teamName);
    void fillProvisional(std::vector<PlayerInfoPtr>& team, int from, int to, int count);
    void startPanel(int mode, bool grenade);
    void showSlot(engine::SceneObject& slot, const PlayerInfo& p, const engine::Picture& flag);
    void hideSlots();
    static PlayerInfoPtr findEntry(const std::vector<PlayerInfoPtr>& team, int id);
    static PlayerInfo* find(std::vector<PlayerInfoPtr>& team, int id);
    // Ends the reveal, the start delay and the music pause of the panel.
    void stopPanel();
    static void growHealth(PlayerInfo& p);
    static void growDamage(PlayerInfo& p);

    engine::SequenceHandle teamA_;
    engine::SequenceHandle teamB_;
    engine::SequenceHandle startDelay_;
};
