/*
 * Stores the address of the offered count, not a copy, so levels() reads its present value.
 */
#include "game/core/campaignlength.h"

#include "engine/loop/engine.h"

void CampaignLength::offeredBy(engine::Component& owner, const int& count) {
    auto& self = engine::Engine::require("CampaignLength").system<CampaignLength>();
    self.owner_ = &owner;
    self.count_ = &count;
}

int CampaignLength::levels() {
    engine::Engine* running = engine::Engine::running();
    const CampaignLength* self = running ? running->findSystem<CampaignLength>() : nullptr;
    // The owner is tested first because the count dies with it.
    return self && self->owner_ && self->count_ ? *self->count_ : kLevelCount;
}
