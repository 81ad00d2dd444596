// The menu's team-match map choice, kept across scene loads for the match.
#pragma once
#include "engine/objects/component.h"
#include "game/core/crossscenestate.h"

class MenuManager : public engine::Component {
    FPS_COMPONENT(MenuManager)
public:
    // Team-match map: 0, 1 or 2. The match logs an error for any other value.
    static inline int& selectedMode = CrossSceneState::teamMatchMap;
};
