/*
 * Holds one look per side in an engine-wide system, folding team numbers onto two slots.
 */
#include "packages/enemyai/figurelooks.h"

#include "engine/loop/engine.h"

namespace enemyai {

namespace {
// Team 0 or 7 also gives slot 1, so indexing stays within the array.
int slot(int team) { return team == 1 ? 0 : 1; }
}  // namespace

FigureLooks& FigureLooks::current() { return engine::Engine::require("the figure looks").system<FigureLooks>(); }

const FigureLook& FigureLooks::side(int team) const { return sides_[slot(team)]; }

void FigureLooks::setSide(int team, const FigureLook& look) { sides_[slot(team)] = look; }

}  // namespace enemyai
