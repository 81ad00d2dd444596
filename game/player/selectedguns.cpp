/*
 * Shows and hides the weapons panel and passes weapon choices to the scene's weapon selector. At
 * start it shows the one HUD icon that matches the saved shop index. Each choice goes through
 * gunselection, which PrimaryWeapon also calls once it has the shop gun's number, and which
 * finishes with close.
 */
#include "game/player/selectedguns.h"

#include <string>

#include "engine/log/log.h"
#include "engine/math/saturating.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/scenes/scenedirector.h"
#include "engine/time/time.h"
#include "game/core/savedkeys.h"
#include "game/core/scenelist.h"
#include "game/core/showobject.h"
#include "game/player/playercontroller.h"
#include "game/player/weaponselector.h"

using namespace engine;

namespace {

constexpr float kRunningTimeScale = 1.0f;
constexpr double kGunSelectionSeconds = 2.0;

}  // namespace

selectedguns::selectedguns() {
    field("count", count);
    field("guns", guns);
    field("gunspanel", gunspanel);
    field("weaponselect", weaponselect);
    field("playercontroller", playercontroller);
    field("primaryWeapon", primaryWeapon);

    operation("selectgun", [this](const Value&) { selectgun(); });
    operation("close", [this](const Value&) { close(); });
    operation("gunselection", [this](const Value& v) { gunselection(v.asInt()); });
    operation("PrimaryWeapon", [this](const Value&) { PrimaryWeapon(); });
    operation("restart", [this](const Value&) { restart(); });
    operation("GunSelection", [this](const Value&) { startSequence(GunSelection()); });
}

void selectedguns::start() {
    for (const auto& icon : primaryWeapon) show(icon, false);
    const int shopIndex = SavedKeys::SelectedCar.read();
    // An empty icon list also ends up here, but without the error line.
    if (shopIndex < 0 || shopIndex >= static_cast<int>(primaryWeapon.size())) {
        // A stored index past the HUD's icons would read outside the list.
        if (!primaryWeapon.empty())
            Log::error("selectedguns: saved \"SelectedCar\" " + std::to_string(shopIndex) +
                       " has no weapon icon; none shown");
        return;
    }
    show(primaryWeapon[static_cast<size_t>(shopIndex)], true);
}

void selectedguns::selectgun() { show(gunspanel, true); }

void selectedguns::close() {
    // Set even if the panel was not open, so any choice also ends a slowed or stopped time scale.
    Time::setTimeScale(kRunningTimeScale);
    show(gunspanel, false);
}

weaponselector* selectedguns::findSelector() {
    // Searched anew on each call, which replaces whatever the field held before.
    weaponselect = object().scene().findObjectOfType<weaponselector>();
    return weaponselect.get();
}

void selectedguns::gunselection(int select) {
    if (weaponselector* ws = findSelector()) ws->selecweapon(select);
    else
        Log::error("selectedguns: no weapon selector in the scene; weapon " + std::to_string(select) + " not selected");
    // Runs even when no selector was found, as does the close after it.
    if (playercontroller) playercontroller->aimingandcrouching = false;
    close();
}

void selectedguns::PrimaryWeapon() {
    // The selector checks the saved shop index against its weapons.
    weaponselector* ws = findSelector();
    // Weapon numbers are one above shop indexes: a saved 2 gives weapon 3. Without a selector this
    // number only reaches the error line, and the saturating add keeps a huge saved index from
    // overflowing.
    gunselection(ws ? ws->shopWeapon() : engine::saturatingAdd(SavedKeys::SelectedCar.read(), 1));
}

void selectedguns::restart() { Scenes::load(SceneList::CorridorsSceneName); }

Sequence selectedguns::GunSelection() { co_await seconds(kGunSelectionSeconds); }
