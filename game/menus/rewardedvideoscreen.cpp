/*
 * Polls the advertising service every update: a newly playing video gets an end time and the
 * screen is shown, then the count runs down until the video is reported as watched. CloseVideo
 * reports it as unwatched instead. playing_ marks a video already picked up, so its end time is
 * set once.
 */
#include "game/menus/rewardedvideoscreen.h"

#include <cmath>

#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "packages/services/adsservice.h"

const engine::FieldTable& RewardedVideoScreen::publishedFields() {
    using C = RewardedVideoScreen;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, seconds),
        FPS_FIELD(C, screen),
        FPS_FIELD(C, countdown),
    });
    return table;
}

RewardedVideoScreen::RewardedVideoScreen() {
    operation("CloseVideo", [this](const engine::Value&) { CloseVideo(); });
}

void RewardedVideoScreen::update() {
    services::AdsService& ads = services::AdsService::current();
    const double now = engine::Time::unscaledTime();
    if (!ads.rewardedPlaying()) {
        // The video ended without this component, so the screen is put away here.
        if (playing_ && screen) screen->setActive(false);
        playing_ = false;
        return;
    }
    if (!playing_) {
        playing_ = true;
        // A length that is no length plays none.
        endsAt_ = now + (std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f);
        if (screen) screen->setActive(true);
    }
    const double left = endsAt_ - now;
    // Rounding up shows 5 while 4.2 seconds are left, and 0 only when time is up.
    if (countdown) countdown->text = "REWARD IN " + std::to_string(static_cast<int>(std::ceil(std::max(0.0, left))));
    if (left > 0) return;
    // Cleared before the service is told, so code that call runs finds the screen already closed.
    playing_ = false;
    if (screen) screen->setActive(false);
    ads.endRewarded(true);
}

void RewardedVideoScreen::CloseVideo() {
    services::AdsService& ads = services::AdsService::current();
    playing_ = false;
    if (screen) screen->setActive(false);
    ads.endRewarded(false);
}
