// A bot's display name, set from its profile when the match hands the bot
// its profile. The match finds every bot by this component at time over.
#pragma once
#include <string>

#include "engine/objects/component.h"

class CharacterName : public engine::Component {
    FPS_COMPONENT(CharacterName)
public:
    CharacterName() { field("Name", Name); }

    std::string Name;
};
