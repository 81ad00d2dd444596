#include "game/menus/playername.h"

#include "engine/log/log.h"
#include "engine/rand/rand.h"
#include "engine/ui/text.h"
#include "game/core/referencefields.h"

using namespace engine;

PlayerName::PlayerName() {
    fields().add(referencefields::readOnly("names", [this] {
        std::string text;
        for (const auto& n : names) text += (text.empty() ? "" : ",") + n;
        return text;
    }));
    field("characterName", characterName);
    fields().add(referencefields::of("textName", textName));
}

void PlayerName::start() {
    if (names.empty()) {
        Log::error("PlayerName: the name list is empty; " + object().name + " keeps its name");
        return;
    }
    characterName = names[static_cast<size_t>(Rand::range(0, static_cast<int>(names.size())))];
    if (textName) textName->text = characterName;
}
