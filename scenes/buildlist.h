// The build list: every scene of the game under its build index and name.
#pragma once
#include "engine/scenes/scenedirector.h"

void registerScenes(engine::SceneDirector& director);
