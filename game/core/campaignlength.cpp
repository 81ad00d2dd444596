#include "game/core/campaignlength.h"

// Keeps the count's address, so `levels()` follows later changes to it.
void CampaignLength::offeredBy(engine::Component& owner, const int& count) {
    owner_ = &owner;
    count_ = &count;
}

int CampaignLength::levels() { return owner_ && count_ ? *count_ : kLevelCount; }
