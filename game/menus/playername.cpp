/*
 * Picks a random entry from the name list at start, keeps it in characterName and copies it to the
 * name tag, if any.
 */
#include "game/menus/playername.h"

#include "engine/log/log.h"
#include "engine/objects/sceneobject.h"
#include "engine/rand/rand.h"
#include "engine/ui/text.h"

using namespace engine;

const engine::FieldTable& PlayerName::publishedFields() {
    using C = PlayerName;
    // The accessor for "names" returns the list by value, so readers get a copy.
    static const engine::FieldTable table = engine::publish<C>({
        {"names", [](const C& c) { return c.names; }},
        FPS_FIELD(C, characterName),
        FPS_FIELD(C, textName),
    });
    return table;
}

void PlayerName::start() {
    if (names.empty()) {
        Log::error("PlayerName: the name list is empty; " + object().name + " keeps its name");
        return;
    }
    // With six names the index must be 0 to 5, so this relies on Rand::range leaving out its upper
    // bound.
    characterName = names[static_cast<size_t>(Rand::range(0, static_cast<int>(names.size())))];
    if (textName) textName->text = characterName;
}
