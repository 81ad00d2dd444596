// What the team-match panel reaches of the main menu, which sits above it in
// the game's layers: the page stack, which opens the team-match panel as a
// page, and the menu's background music, which a team-match start pauses.
// The menu offers both while it is there; without it the calls do nothing.
#pragma once
#include <functional>

#include "engine/loop/enginesystem.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class AudioSource;
class Engine;
}  // namespace engine

// One per engine: each offer lasts while its owner lives, across scene loads.
class MenuLinks : public engine::EngineSystem {
public:
    explicit MenuLinks(engine::Engine& /*engine*/) {}

    // `open` shows the panel and counts it on the page stack; it lives as long as `owner`.
    static void offerTeamMatchPage(engine::Component& owner, std::function<void()> open);
    // False when no menu offers the page.
    static bool openTeamMatchPage();

    static void offerMusic(engine::Component& owner, const engine::Ref<engine::AudioSource>& source);
    // The menu's background-music source, or null.
    static engine::AudioSource* music();

private:
    static MenuLinks& offered();
    static const MenuLinks* find();  // null before any offer or with no running engine

    engine::Ref<engine::Component> pageOwner_{"MenuLinks.pageOwner"};
    std::function<void()> open_;
    engine::Ref<engine::Component> musicOwner_{"MenuLinks.musicOwner"};
    const engine::Ref<engine::AudioSource>* music_ = nullptr;
};
