/*
 * Pairs each menu offer with a reference to its owner, so an offer lapses once that owner is
 * destroyed.
 */
#include "game/core/menulinks.h"

#include "engine/audio/audiosource.h"

void MenuLinks::offerTeamMatchPage(engine::Component& owner, std::function<void()> open) {
    pageOwner_ = &owner;
    open_ = std::move(open);
}

bool MenuLinks::openTeamMatchPage() {
    if (!pageOwner_ || !open_) return false;
    open_();
    return true;
}

// Keeps the address of the caller's reference, so `music()` sees a source assigned later.
void MenuLinks::offerMusic(engine::Component& owner, const engine::Ref<engine::AudioSource>& source) {
    musicOwner_ = &owner;
    music_ = &source;
}

engine::AudioSource* MenuLinks::music() { return musicOwner_ && music_ ? music_->get() : nullptr; }
