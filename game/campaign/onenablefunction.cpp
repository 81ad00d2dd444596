#include "game/campaign/onenablefunction.h"

#include "engine/objects/sceneobject.h"
#include "game/player/referencefields.h"

using namespace engine;

OnEnableFunction::OnEnableFunction() { fields().add(referencefields::of("AssetPaste", AssetPaste)); }

void OnEnableFunction::onEnable() {
    if (AssetPaste) AssetPaste->setActive(true);
}
