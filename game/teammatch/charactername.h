// A bot's display name, set from its profile when the match hands the bot
// its profile. The match finds every bot by this component at time over.
#pragma once
#include <string>

#include "engine/objects/component.h"

class CharacterName : public engine::Component {
    FPS_COMPONENT(CharacterName)
public:
    static const engine::FieldTable& publishedFields() {
        static const engine::FieldTable table = engine::publish<CharacterName>({FPS_FIELD(CharacterName, Name)});
        return table;
    }

    std::string Name;
};
