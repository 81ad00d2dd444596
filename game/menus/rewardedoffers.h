// The rewarded offers of the menus (free coins, gems, grenades, adrenaline, a
// level skip, a video toward the grenade match): a press asks the advertising
// service for a rewarded video, and the grant is paid only once the video has
// played to its end; closed early, nothing is paid. Each offer keeps to the
// cooldown and the daily cap of its rule (content/offers.json), on the daily
// reward's clock, and says when it can be had again.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class Text;
}
class MainMenuController;

class RewardedOffers : public engine::Component {
    FPS_COMPONENT(RewardedOffers)
public:
    struct Rule {
        std::string grant;        // the menu's grant it pays: "FreeCash", "unlockmode", ...
        int cooldownSeconds = 0;  // between two payments; 0: none
        int dailyCap = 0;         // payments a day; 0: no cap
    };

    // The menu's grants an offer can pay, by their published names.
    static constexpr const char* kGrants[] = {"FreeCash",       "FreeGems", "FreeGrenades",
                                              "FreeAdraneline", "Reward",   "unlockmode"};
    // How long a refusal stays said.
    static constexpr double kNoticeSeconds = 3.0;

    RewardedOffers();

    static const engine::FieldTable& publishedFields();
    void update() override;

    // Plays the video of the offer that pays `grant`; refused with a notice while it waits out its
    // cooldown or has paid its daily cap.
    void Watch(const std::string& grant);

    // Why the offer of `grant` cannot be had at `now` (seconds on the clock), as the notice says
    // it; empty when it can. An unknown grant is refused.
    std::string refusal(const std::string& grant, long long now) const;

    std::vector<Rule> rules;
    engine::Ref<MainMenuController> menu;
    // Where a refusal is said ("FREE 1000 COINS AGAIN IN 04:59"); hidden until one is.
    engine::Ref<engine::Text> notice;

private:
    const Rule* ruleFor(const std::string& grant) const;
    void pay(const std::string& grant);
    static long long clockNow();

    double noticeUntil_ = 0;
};
