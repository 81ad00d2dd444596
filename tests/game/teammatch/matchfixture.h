// A team match without its scenery: a "Gameplay 1" scene with a roster whose
// teams are already drawn (the player and three bots against four), a match
// manager with four spawn points a side (20 units apart, so none blocks
// another), three maps, the HUD parts the flow shows and hides, a kill feed
// and bots that are only their team-match parts (no enemy AI).
#pragma once
#include <string>
#include <vector>

#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/ui/text.h"
#include "game/core/gamemanager.h"
#include "game/teammatch/charactername.h"
#include "game/teammatch/spawnmanager.h"
#include "game/teammatch/tdmai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/killfeed/killfeedentry.h"
#include "packages/killfeed/killfeedhub.h"
#include "rosterfixture.h"
#include "support/testgame.h"

namespace matchfixture {

inline engine::Template bot(bool enemy) {
    return engine::Template(enemy ? "EnemyBot" : "FriendlyBot", [enemy](engine::SceneObject& root) {
        root.addComponent<enemyai::CharacterDamage>();
        root.addComponent<TdmAI>()->isEnemy = enemy;
        root.addComponent<CharacterName>();
    });
}

// A bot of the enemy AI package (`base`) with the team match's parts, as the match scene builds them.
inline engine::Template packageBot(const engine::Template& base, bool enemy) {
    return engine::Template(base.name(), [base, enemy](engine::SceneObject& root) {
        base.build(root);
        root.addComponent<TdmAI>()->isEnemy = enemy;
        root.addComponent<CharacterName>();
    });
}

// Without a parent the text becomes an object at the top of the scene.
inline engine::Text* text(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::createObject(name, parent)->addComponent<engine::Text>();
}

// A result row: flag, name, kills, deaths, score.
inline engine::SceneObject* row(const std::string& name) {
    // The parts are created in a fixed order, the flag first and then the four texts, so both
    // their names and their child positions are the same in each row.
    engine::SceneObject* r = engine::createObject(name);
    engine::createObject("Flag", &r->transform());
    for (const char* part : {"Name", "Kills", "Deaths", "Score"}) text(part, &r->transform());
    return r;
}

class Match {
public:
    // Keeps a reference only, so the TestGame must outlive the Match. Nothing is built until build
    // is called.
    explicit Match(testing_support::TestGame& g) : g_(g) {}

    // Builds the scene; `before` runs inside the build, before the manager wakes.
    void build(const std::function<void()>& before = {}) {
        g_.loadScene(4, "Gameplay 1", [&](engine::Scene& s) {
            roster = rosterfixture::addRoster(8, 4, 4);
            roster->TeamAPlayers = {roster->myInfo, roster->BOTS[0], roster->BOTS[1], roster->BOTS[2]};
            roster->TeamBPlayers = {roster->BOTS[4], roster->BOTS[5], roster->BOTS[6], roster->BOTS[7]};
            roster->myInfo->playerName = "Me";
            gm = s.createObject("GameManager")->addComponent<GameManager>();
            for (int k = 0; k < 3; ++k) maps.push_back(s.createObject("Map" + std::to_string(k + 1)));
            gm->map1 = maps[0];
            gm->map2 = maps[1];
            gm->map3 = maps[2];
            gm->daySkybox = "day";
            gm->nightSkybox = "night";
            // Each map has spawn points of its own, 200 units from the next map's.
            using List = std::vector<engine::Ref<engine::Transform>>;
            List* players[] = {&gm->playerSpawnsMap1, &gm->playerSpawnsMap2, &gm->playerSpawnsMap3};
            List* enemies[] = {&gm->enemySpawnsMap1, &gm->enemySpawnsMap2, &gm->enemySpawnsMap3};
            List* friends[] = {&gm->friendSpawnsMap1, &gm->friendSpawnsMap2, &gm->friendSpawnsMap3};
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < 4; ++i) {
                    const float x = 200.0f * static_cast<float>(k) + 20.0f * static_cast<float>(i);
                    players[k]->emplace_back(point("PlayerSpawn", {x, 0, -40}));
                    enemies[k]->emplace_back(point("EnemySpawn", {x, 0, 40}));
                    friends[k]->emplace_back(point("FriendSpawn", {x, 0, -20}));
                }

            player = s.createObject("Player");
            hud = s.createObject("HUD");
            countDown = s.createObject("CountDown");
            countDown->setActive(false);
            result = s.createObject("Result");
            result->setActive(false);
            s.createObject("KillFeed")->addComponent<killfeed::KillFeedHub>();
            feedPanel = s.createObject("FeedPanel");
            before ? before() : void();

            engine::SceneObject* o = s.createObject("SpawnManager");
            o->setActive(false);
            m = o->addComponent<SpawnManager>();
            m->FpsPlayer = player;
            m->AIPrefabEnemy = {bot(true)};
            m->AIPrefabFriend = {bot(false)};
            m->PlayerSpawningPos.resize(4);
            m->spawnPositionsEnemy.resize(4);
            m->spawnPositionsFriend.resize(4);
            m->PlayerCanvas = {hud};
            m->CountDownPanel = countDown;
            m->countDownText = text("CountDownNumber");
            m->GameCompletePanel = result;
            m->ResultText = text("ResultText");
            m->TimerText = text("Clock");
            m->KillfeedPanel = &feedPanel->transform();
            m->KillfeedPrefab = engine::Template("FeedLine", [](engine::SceneObject& root) {
                root.addComponent<killfeed::KillFeedEntry>();
            });
            for (int i = 0; i < 4; ++i) {
                m->BattleCompleteTeamA_Data.emplace_back(row("TeamARow" + std::to_string(i)));
                m->BattleCompleteTeamB_Data.emplace_back(row("TeamBRow" + std::to_string(i)));
            }
            m->detectPosition = engine::LayerMask::layer(engine::LayerMask::kIgnoreRaycastLayer);
            o->setActive(true);
        });
    }

    // Bots of the scene whose profile is `p`.
    int botsPlaying(const PlayerInfo& p) const {
        int n = 0;
        for (TdmAI* ai : g_.scene().findObjectsOfType<TdmAI>())
            if (ai->currentInfo.get() == &p && !ai->isDead) ++n;
        return n;
    }
    std::vector<killfeed::KillFeedEntry*> feed() const {
        return g_.scene().findObjectsOfType<killfeed::KillFeedEntry>();
    }

    // Null until build has run. The scene owns the objects, so these pointers must not be used
    // after it is gone.
    TDMPlayersHandlerScript* roster = nullptr;
    GameManager* gm = nullptr;
    SpawnManager* m = nullptr;
    std::vector<engine::SceneObject*> maps;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* hud = nullptr;
    engine::SceneObject* countDown = nullptr;
    engine::SceneObject* result = nullptr;
    engine::SceneObject* feedPanel = nullptr;

private:
    // Returns the transform, because the manager's spawn lists refer to transforms and not to
    // objects.
    static engine::Transform* point(const std::string& name, engine::Vec3 at) {
        engine::SceneObject* o = engine::createObject(name);
        o->transform().setPosition(at);
        return &o->transform();
    }
    testing_support::TestGame& g_;
};

}  // namespace matchfixture
