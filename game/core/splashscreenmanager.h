// The splash scene's timer: shows the splash for `time` seconds of game time,
// then replaces the scene with the main menu.
#pragma once
#include "engine/objects/component.h"

class SplashScreenManager : public engine::Component {
    FPS_COMPONENT(SplashScreenManager)
public:
    static const engine::FieldTable& publishedFields();

    // Scene value, seconds; the designer's length is in content/tunables.json.
    float time = 0.0f;

    void start() override;

private:
    engine::Sequence showThenLoadMenu();
};
