/*
 * Activates `AssetPaste` on each showing and never hides it again; an unset reference is skipped.
 */
#include "game/campaign/onenablefunction.h"

#include "engine/objects/sceneobject.h"

using namespace engine;

OnEnableFunction::OnEnableFunction() { field("AssetPaste", AssetPaste); }

void OnEnableFunction::onEnable() {
    if (AssetPaste) AssetPaste->setActive(true);
}
