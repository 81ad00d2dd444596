// The player's kill notification: remembers who attacked the player last and
// is told when the player dies and respawns. For now it keeps the attacker;
// the team-match issue fills in the roster lookup at start and the crediting
// of the death (team score, kill feed, profiles), keeping these names.
#pragma once
#include <string>

#include "engine/objects/component.h"
#include "game/core/playerdeathlistener.h"
#include "packages/enemyai/playerhooks.h"

class KillNotificationCallBack : public engine::Component,
                                 public enemyai::AttackerListener,
                                 public PlayerDeathListener {
    FPS_COMPONENT(KillNotificationCallBack)
public:
    KillNotificationCallBack();

    // Called before the damage of every hit that reaches the player.
    void KilledBy(const std::string& killerName, int Id) override;
    // The player controller calls these, in this order, at the player's death.
    void OnDeath() override;
    void OnRespawn() override;

    std::string playerName;
    int playerId = 0;
    int WeaponId = 0;
    // Not cleared at death: a later death without a new hit goes to the same attacker.
    std::string KillerName;
    int KillerId = 0;
};
