/*
 * Looks up the running engine's events on each call, caching nothing.
 */
#include "game/core/gameevents.h"

#include "engine/loop/engine.h"

GameEvents& GameEvents::current() { return engine::Engine::require("game events").system<GameEvents>(); }
