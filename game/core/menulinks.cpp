/*
 * Offers go through offered(), which requires a running engine, while users go through find(),
 * which may give null. Each use checks the owner first, because the stored callback or pointer is
 * only good while that owner lives.
 */
#include "game/core/menulinks.h"

#include "engine/audio/audiosource.h"
#include "engine/loop/engine.h"

MenuLinks& MenuLinks::offered() { return engine::Engine::require("MenuLinks").system<MenuLinks>(); }

const MenuLinks* MenuLinks::find() {
    engine::Engine* running = engine::Engine::running();
    return running ? running->findSystem<MenuLinks>() : nullptr;
}

void MenuLinks::offerTeamMatchPage(engine::Component& owner, std::function<void()> open) {
    MenuLinks& self = offered();
    self.pageOwner_ = &owner;
    self.open_ = std::move(open);
}

bool MenuLinks::openTeamMatchPage() {
    const MenuLinks* self = find();
    if (!self || !self->pageOwner_ || !self->open_) return false;
    self->open_();
    return true;
}

void MenuLinks::offerMusic(engine::Component& owner, const engine::Ref<engine::AudioSource>& source) {
    MenuLinks& self = offered();
    self.musicOwner_ = &owner;
    // Keeps the address of the caller's Ref, so music() sees whatever source it holds when asked.
    self.music_ = &source;
}

engine::AudioSource* MenuLinks::music() {
    const MenuLinks* self = find();
    return self && self->musicOwner_ && self->music_ ? self->music_->get() : nullptr;
}
