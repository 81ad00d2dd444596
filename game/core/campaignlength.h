// The campaign's length in levels. The level map of the menu scene offers its
// button count while it is there; elsewhere (the campaign scene, where the map
// is gone) the fixed length holds. The campaign sizes its quota table from it.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

class CampaignLength {
public:
    static constexpr int kLevelCount = 499;

    // The level map names itself the source; `count` lives as long as `owner`.
    static void offeredBy(engine::Component& owner, const int& count);
    static int levels();

private:
    static inline engine::Ref<engine::Component> owner_{"CampaignLength.owner"};
    static inline const int* count_ = nullptr;
};
