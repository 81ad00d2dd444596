// The advertising service. This build carries no advertising network: it
// records every interstitial request by placement (what tests and the runner
// can read back) and shows nothing, so a caller never waits for an answer.
// An engine system, so every Engine - every test - has its own.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/enginesystem.h"

namespace engine {
class Engine;
}

namespace services {

class AdsService final : public engine::EngineSystem {
public:
    explicit AdsService(engine::Engine&) {}

    static AdsService& current();

    void showInterstitial(std::string_view placement);
    const std::vector<std::string>& interstitialRequests() const { return interstitials_; }

private:
    std::vector<std::string> interstitials_;
};

}  // namespace services
