// The campaign's length in levels. The level map of the menu scene offers its
// button count while it is there; elsewhere (the campaign scene, where the map
// is gone) the fixed length holds. The campaign sizes its quota table from it.
#pragma once
#include "engine/loop/enginesystem.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class Engine;
}

// One per engine: the offer lasts while its owner lives, across scene loads.
class CampaignLength : public engine::EngineSystem {
public:
    static constexpr int kLevelCount = 499;

    explicit CampaignLength(engine::Engine& /*engine*/) {}

    // The level map names itself the source; `count` lives as long as `owner`.
    static void offeredBy(engine::Component& owner, const int& count);
    static int levels();

private:
    engine::Ref<engine::Component> owner_{"CampaignLength.owner"};
    const int* count_ = nullptr;
};
