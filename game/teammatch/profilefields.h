// Published forms of the participant records the team match holds: a record
// prints as its name, a list as the names joined by commas. Records are
// scene data shared by reference, so these refuse text.
#pragma once
#include <string>
#include <vector>

#include "engine/messages/fields.h"
#include "game/player/playerinfo.h"
#include "game/player/referencefields.h"

namespace profilefields {

inline engine::FieldBinding of(const std::string& name, const PlayerInfoPtr& p) {
    return referencefields::readOnly(name, [&p] { return p ? p->playerName : std::string(); });
}

inline engine::FieldBinding of(const std::string& name, const std::vector<PlayerInfoPtr>& list) {
    return referencefields::readOnly(name, [&list] {
        std::string text;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) text += ",";
            if (list[i]) text += list[i]->playerName;
        }
        return text;
    });
}

}  // namespace profilefields
