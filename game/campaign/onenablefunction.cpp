/*
 * Activates the referenced object on each enable; nothing here hides it again on disable, and an
 * empty reference is skipped.
 */
#include "game/campaign/onenablefunction.h"

#include "engine/objects/sceneobject.h"

using namespace engine;

const engine::FieldTable& OnEnableFunction::publishedFields() {
    using C = OnEnableFunction;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, AssetPaste),
    });
    return table;
}

void OnEnableFunction::onEnable() {
    if (AssetPaste) AssetPaste->setActive(true);
}
