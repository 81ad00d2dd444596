// The main camera every scene starts with.
#pragma once
#include "engine/objects/scene.h"

engine::SceneObject* addMainCamera(engine::Scene& scene);
