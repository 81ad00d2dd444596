// The player's kill notification, on the player rig: remembers who attacked
// the player last, and when the player controller reports the player's death
// it credits team B (score, kill feed, local-kill notice, profiles) and marks
// the player's profile as back in the match.
#pragma once
#include <string>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "game/core/playerdeathlistener.h"
#include "packages/enemyai/playerhooks.h"

class TDMPlayersHandlerScript;

class KillNotificationCallback : public engine::Component,
                                 public enemyai::AttackerListener,
                                 public PlayerDeathListener {
    FPS_COMPONENT(KillNotificationCallback, "KillNotificationCallBack")
public:
    KillNotificationCallback();

    void start() override;

    // Called before the damage of every hit that reaches the player.
    void KilledBy(const std::string& killerName, int Id) override;
    // The player controller calls these, in this order, at the player's death.
    void OnDeath() override;
    void OnRespawn() override;

    engine::Ref<TDMPlayersHandlerScript> playerStatsHolder;
    std::string playerName;
    int playerId = 0;
    int WeaponId = 0;
    // Not cleared at death: a later death without a new hit goes to the same attacker.
    std::string KillerName;
    int KillerId = 0;

private:
    TDMPlayersHandlerScript* roster();
};
