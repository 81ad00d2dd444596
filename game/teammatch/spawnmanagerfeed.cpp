// Where the kill feed puts its entries.
#include "game/teammatch/spawnmanager.h"

#include "engine/objects/sceneobject.h"
#include "game/core/gameevents.h"
#include "game/core/gamemanager.h"
#include "game/core/wallet.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/selectedguns.h"
#include "game/teammatch/spawnmanagerparts.h"
#include "game/teammatch/tdmai.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "packages/killfeed/killfeedentry.h"
#include "packages/killfeed/localkillentry.h"
#include "packages/killfeed/localkillindividual.h"

using namespace engine;
using namespace matchparts;

// Turns kill reports into entries on the screen, called through the hub that start() connects to
// this manager. Feed entries are made from a template under their panel and filled only if they
// carry the expected display component. Individual mode reuses the single LocalKillIndividual
// instead.
void SpawnManager::SetKillFeed(const KillFeed& feed) {
    if (SceneObject* entry = newestEntry(KillfeedPrefab, KillfeedPanel))
        if (auto* display = entry->getComponentInChildren<killfeed::KillFeedEntry>(true)) display->Initialise(feed);
}

void SpawnManager::SetLocalKillFeed(const KillInfo& info, killfeed::LocalKillDisplayMode mode) {
    if (mode == killfeed::LocalKillDisplayMode::Individual) {
        if (LocalKillIndividual) LocalKillIndividual->Show(info);
        return;
    }
    auto add = [&](bool headShot) {
        if (SceneObject* entry = newestEntry(LocalKillPrefab, LocalKillPanel))
            if (auto* display = entry->getComponentInChildren<killfeed::LocalKillEntry>(true))
                display->Initialise(info, headShot);
    };
    // A headshot makes two entries. Each new entry becomes the panel's first child, so the plain
    // kill, added second, ends up above the headshot.
    if (info.byHeadShot) add(true);
    add(false);
}
