// The advertising service. This build carries no advertising network: it
// records every interstitial request by placement (what tests and the runner
// can read back) and shows nothing, so a caller never waits for an answer.
// A rewarded video is ours to play: the request waits until a video screen of
// the scene (the menus' count-down) reports that it played to its end or was
// closed, and only then answers. An engine system, so every Engine - every
// test - has its own.
#pragma once
#include <functional>
#include <optional>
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

    // A rewarded video for `placement`: `done(true)` once it has played to its end, `done(false)`
    // when it was closed before. One plays at a time: a request while one plays is answered
    // false at once.
    void showRewarded(std::string_view placement, std::function<void(bool watched)> done);
    bool rewardedPlaying() const { return playing_.has_value(); }
    // The placement of the video playing; empty when none plays.
    std::string rewardedPlacement() const { return playing_ ? playing_->placement : std::string(); }
    // The screen that plays the video reports how it ended; nothing when none plays.
    void endRewarded(bool watched);
    const std::vector<std::string>& rewardedRequests() const { return rewardedRequests_; }

private:
    struct Rewarded {
        std::string placement;
        std::function<void(bool)> done;
    };
    std::vector<std::string> interstitials_;
    std::vector<std::string> rewardedRequests_;
    std::optional<Rewarded> playing_;
};

}  // namespace services
