/*
 * Records interstitial requests and keeps at most one rewarded request open until endRewarded
 * answers it.
 */
#include "packages/services/adsservice.h"

#include "engine/loop/engine.h"

namespace services {

AdsService& AdsService::current() { return engine::Engine::require("advertising").system<AdsService>(); }

void AdsService::showInterstitial(std::string_view placement) { interstitials_.emplace_back(placement); }

void AdsService::showRewarded(std::string_view placement, std::function<void(bool)> done) {
    // A refused request is not added to rewardedRequests_, and the video already playing keeps its
    // callback.
    if (playing_) {
        if (done) done(false);
        return;
    }
    rewardedRequests_.emplace_back(placement);
    playing_ = Rewarded{std::string(placement), std::move(done)};
}

void AdsService::endRewarded(bool watched) {
    // A second report for the same video finds playing_ empty, so its callback runs once at most.
    if (!playing_) return;
    // Taken out first: the answer may ask for the next video.
    std::function<void(bool)> done = std::move(playing_->done);
    playing_.reset();
    if (done) done(watched);
}

}  // namespace services
