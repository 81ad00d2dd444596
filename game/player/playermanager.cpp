#include "game/player/playermanager.h"

#include <string>

#include "engine/loop/sharedinstances.h"
#include "engine/rand/rand.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

constexpr int kRewardMin = 50;
constexpr int kRewardMaxExclusive = 150;

void write(const Ref<Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

PlayerManager::PlayerManager() {
    field("instance", engine::Shared::reader<PlayerManager>());
    engine::Shared::set(this);
    field("totalKills", totalKills);
    field("totalHeadShots", totalHeadShots);
    field("totalreward", totalreward);
    field("TotalKills", TotalKills);
    field("TotalHeadShots", TotalHeadShots);
    field("Rewards", Rewards);
    operation("TDMComplete", [this](const Value&) { TDMComplete(); });
}

void PlayerManager::TDMComplete() {
    write(totalKills, TotalKills);
    Rewards = Rand::range(kRewardMin, kRewardMaxExclusive);
    write(totalreward, Rewards);
}
