// A roster with a bot table of its own, made in a scene of the given name
// (the draw only runs in "MainMenu"): profiles with identifier = index and
// names "Bot0", "Bot1", ...; the player's own profile has identifier 100.
#pragma once
#include <memory>
#include <string>

#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "support/testgame.h"

namespace rosterfixture {

inline constexpr int kPlayerID = 100;

inline std::vector<PlayerInfoPtr> botTable(int n) {
    std::vector<PlayerInfoPtr> bots;
    for (int i = 0; i < n; ++i) {
        auto p = std::make_shared<PlayerInfo>();
        p->playerID = i;
        p->playerName = "Bot" + std::to_string(i);
        bots.push_back(p);
    }
    return bots;
}

// Slots as the panel has them: avatar, name, and a holder of the flag.
inline engine::SceneObject* slot(const std::string& name) {
    engine::SceneObject* s = engine::createObject(name);
    engine::createObject("Avatar", &s->transform());
    engine::createObject("Name", &s->transform());
    engine::SceneObject* holder = engine::createObject("FlagHolder", &s->transform());
    engine::createObject("Flag", &holder->transform());
    s->setActive(false);
    return s;
}

inline TDMPlayersHandlerScript* addRoster(int bots, int teamA = 4, int teamB = 4) {
    engine::SceneObject* o = engine::createObject("Roster");
    o->setActive(false);
    auto* r = o->addComponent<TDMPlayersHandlerScript>();
    r->BOTS = botTable(bots);
    r->myInfo->playerID = kPlayerID;
    r->playerInTeamA = teamA;
    r->playerInTeamB = teamB;
    for (int i = 0; i < teamA; ++i) r->teamAPlayerDataHolder.emplace_back(slot("SlotA" + std::to_string(i)));
    for (int i = 0; i < teamB; ++i) r->teamBPlayerDataHolder.emplace_back(slot("SlotB" + std::to_string(i)));
    r->btnStart = engine::createObject("BtnStart");
    r->btnStart_GrenadeMode = engine::createObject("BtnStart_GrenadeMode");
    o->setActive(true);
    return r;
}

}  // namespace rosterfixture
