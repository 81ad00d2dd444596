// One builder per scene, each in its own file. A builder is the scene's
// author: it creates the objects, adds components, sets their scene values
// and wires their references. Designer numbers come from content/ through
// field overrides, applied before the components wake.
#pragma once
#include "engine/objects/scene.h"

void buildSplashScene(engine::Scene& scene);
void buildMainMenuScene(engine::Scene& scene);
void buildUnusedScene(engine::Scene& scene);
void buildCampaignScene(engine::Scene& scene);
void buildTeamDeathmatchScene(engine::Scene& scene);
void buildGrenadeMatchScene(engine::Scene& scene);
void buildShowroomScene(engine::Scene& scene);
