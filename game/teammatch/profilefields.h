// The published form of a participant record the team match holds: it prints
// as its name (a list as the names joined by commas). Records are scene data
// shared by reference, so text does not set them.
#pragma once
#include <string>

#include "engine/reflection/fields.h"
#include "game/player/playerinfo.h"

template <>
struct engine::FieldCodec<PlayerInfoPtr> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string format(const PlayerInfoPtr& p) { return p ? p->playerName : std::string(); }
};
