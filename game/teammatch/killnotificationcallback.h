// The player's kill notification, on the player rig: remembers who attacked
// the player last, and when the player's death ends in a respawn it credits
// team B (score, kill feed, local-kill notice, profiles) and marks
// the player's profile as back in the match. The death's record names whom
// it credits; a death whose record names no one else (a fall, the player's
// own blast) goes to the attacker remembered.
#pragma once
#include <string>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "packages/enemyai/hitrecord.h"
#include "packages/enemyai/playerhooks.h"

class TDMPlayersHandlerScript;

class KillNotificationCallback : public engine::Component, public enemyai::AttackerListener {
    FPS_COMPONENT(KillNotificationCallback, "KillNotificationCallBack")
public:
    KillNotificationCallback();
    static const engine::FieldTable& publishedFields();

    void awake() override;
    void start() override;

    // Called before the damage of every hit that reaches the player.
    void KilledBy(const std::string& killerName, int Id) override;
    // The player's death, as its respawn begins (GameEvents::playerRespawning):
    // the record's attacker remembered, then OnDeath and OnRespawn.
    void died(const enemyai::HitRecord& death);
    virtual void OnDeath();
    virtual void OnRespawn();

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
