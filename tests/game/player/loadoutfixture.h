// The player rig with recording weapons on its selector, and the weapons panel.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "game/player/selectedguns.h"
#include "game/player/weaponselector.h"
#include "playerfixture.h"

namespace loadouttest {

// Stands in for a weapon and keeps the selector's messages it heard.
class HeardGun : public engine::Component {
    FPS_COMPONENT(HeardGun, "genericShooter")
public:
    HeardGun() {
        for (const char* m : {"doNormal", "doRetract"})
            operation(m, [this, m](const engine::Value&) { heard.emplace_back(m); });
    }
    std::vector<std::string> heard;
};

inline constexpr int kWeapons = 10;

class LoadoutWorld : public playertest::PlayerWorld {
public:
    LoadoutWorld() {
        ws = body->getComponent<WeaponSelector>();
        // Recording weapons in place of the rig's own.
        ws->Weapons.clear();
        for (int i = 0; i < kWeapons; ++i) {
            engine::SceneObject* w = engine::createObject("Weapon " + std::to_string(i), &body->transform());
            w->setActive(false);
            guns.push_back(w->addComponent<HeardGun>());
            ws->Weapons.push_back(&w->transform());
        }
        ws->HaveWeapons.assign(kWeapons, false);
        ws->WeaponsAmmo.assign(kWeapons, 0);

        engine::SceneObject* panelObj = engine::createObject("WeaponsPanel");
        panel = engine::createObject("GunsPanel", &panelObj->transform());
        panel->setActive(false);
        guns_ = panelObj->addComponent<SelectedGuns>();
        guns_->gunspanel = panel;
        guns_->playercontroller = pc;
    }

    // Lets the selector's own start switch pass, then forgets what the weapons heard.
    void settleWeapons() {
        g.runFor(1.0);
        for (auto* gun : guns) gun->heard.clear();
    }
    bool shown(int n) const { return guns[static_cast<size_t>(n)]->object().activeSelf(); }
    int shownCount() const {
        int count = 0;
        for (auto* gun : guns) count += gun->object().activeSelf() ? 1 : 0;
        return count;
    }

    WeaponSelector* ws = nullptr;
    std::vector<HeardGun*> guns;
    engine::SceneObject* panel = nullptr;
    SelectedGuns* guns_ = nullptr;
};

}  // namespace loadouttest
