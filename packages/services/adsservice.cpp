/*
 * Appends each requested placement to a list kept by the engine system that current() looks up.
 */
#include "packages/services/adsservice.h"

#include "engine/loop/engine.h"

namespace services {

AdsService& AdsService::current() { return engine::Engine::require("advertising").system<AdsService>(); }

void AdsService::showInterstitial(std::string_view placement) { interstitials_.emplace_back(placement); }

}  // namespace services
