/*
 * Registers the component as the shared instance when it is built and, when the TDMComplete
 * operation is called by name, copies the kill count to its label, then draws a reward and shows
 * it.
 */
#include "game/player/playermanager.h"

#include <string>

#include "engine/loop/sharedinstances.h"
#include "engine/rand/rand.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

constexpr int kRewardMin = 50;
constexpr int kRewardMaxExclusive = 150;

// An unassigned label is skipped, so the others are still filled.
void write(const Ref<Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

const engine::FieldTable& PlayerManager::publishedFields() {
    using C = PlayerManager;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<PlayerManager>()},
        FPS_FIELD(C, totalKills),
        FPS_FIELD(C, totalHeadShots),
        FPS_FIELD(C, totalreward),
        FPS_FIELD(C, TotalKills),
        FPS_FIELD(C, TotalHeadShots),
        FPS_FIELD(C, Rewards),
    });
    return table;
}

PlayerManager::PlayerManager() {
    engine::Shared::set(this);
    operation("TDMComplete", [this](const Value&) { TDMComplete(); });
}

void PlayerManager::TDMComplete() {
    write(totalKills, TotalKills);
    // Every call draws again and replaces the earlier reward.
    Rewards = Rand::range(kRewardMin, kRewardMaxExclusive);
    write(totalreward, Rewards);
}
