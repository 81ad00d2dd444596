// The opening cut scene and the count-down before the match.
#include "game/teammatch/spawnmanager.h"

#include <string>

#include "engine/objects/scene.h"
#include "game/core/showobject.h"
#include "game/teammatch/spawnmanagerparts.h"

using namespace engine;
using namespace matchparts;

// Leads from the cut scene into play through two chained sequences. The opening one hides the HUD,
// plays the cut scene, places and activates the player, then calls CountDown_Start(), whose
// sequence brings the HUD back. IsCountDownOnGameStart makes the first count-down spawn both
// teams; later ones respawn the player instead.
void SpawnManager::showPlayerCanvas(bool on) {
    for (const auto& part : PlayerCanvas) show(part, on);
}

Sequence SpawnManager::openingSequence() {
    showPlayerCanvas(false);
    show(startingCutScene, true);
    co_await seconds(kCutSceneSeconds);
    show(startingCutScene, false);
    if (FpsPlayer) {
        if (!PlayerSpawningPos.empty() && PlayerSpawningPos[0]) {
            FpsPlayer->transform().setPosition(PlayerSpawningPos[0]->position());
            FpsPlayer->transform().setRotation(PlayerSpawningPos[0]->rotation());
        }
        FpsPlayer->setActive(true);
    }
    CountDown_Start();
}

void SpawnManager::CountDown_Start() {
    showPlayerCanvas(false);
    show(CountDownPanel, true);
    if (!IsCountDownOnGameStart) setText(CountDownHeadingText, kRespawningHeading);
    startSequence(countDownSequence());
}

Sequence SpawnManager::countDownSequence() {
    // Shows 5, 4, 3, 2 and 1 for 1.1 seconds each and 0 for 1.5, 7 seconds in all. Resetting the
    // counter to 5 afterwards lets the next count-down run in full.
    while (counter >= 0) {
        setText(countDownText, std::to_string(counter));
        if (counter != 0) {
            --counter;
            co_await seconds(kCountDownStepSeconds);
            continue;
        }
        co_await seconds(kCountDownLastSeconds);
        counter = kCountDownFrom;
        show(CountDownPanel, false);
        showPlayerCanvas(true);
        if (IsCountDownOnGameStart) {
            spawnBothTeams();
            IsCountDownOnGameStart = false;
        } else {
            ReSpawnPlayer();
        }
        co_return;
    }
}
