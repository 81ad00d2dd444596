#include "game/core/gameevents.h"

#include <stdexcept>

#include "engine/loop/engine.h"

GameEvents& GameEvents::current() {
    engine::Engine* running = engine::Engine::running();
    if (!running) throw std::logic_error("GameEvents: no engine is running");
    return running->system<GameEvents>();
}
