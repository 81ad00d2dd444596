#include "game/teammatch/killnotificationcallback.h"

KillNotificationCallBack::KillNotificationCallBack() {
    field("playerName", playerName);
    field("playerId", playerId);
    field("WeaponId", WeaponId);
    field("KillerName", KillerName);
    field("KillerId", KillerId);
    operation("OnDeath", [this](const engine::Value&) { OnDeath(); });
    operation("OnRespawn", [this](const engine::Value&) { OnRespawn(); });
}

void KillNotificationCallBack::KilledBy(const std::string& killerName, int Id) {
    KillerName = killerName;
    KillerId = Id;
}

void KillNotificationCallBack::OnDeath() {}

void KillNotificationCallBack::OnRespawn() {}
