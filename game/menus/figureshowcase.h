// Holds a soldier's figure in one clip for the showroom's pictures: it sets
// the animator's parameters the characters' own parts set in a fight. A
// walker or runner paces to and fro along its forward over `span` metres, so
// its legs stride with the ground it covers, turning about at each end; a shooter fires every
// `fireEvery` seconds; a fallen one goes down at once.
#pragma once
#include <string>

#include "engine/objects/component.h"

class FigureShowcase : public engine::Component {
    FPS_COMPONENT(FigureShowcase)
public:
    static const engine::FieldTable& publishedFields();

    // "idle", "walk", "run", "crouch", "aim" (firing now and then) or "death".
    std::string clip = "idle";
    float pace = 0.0f;
    float span = 3.0f;
    float fireEvery = 0.6f;

    void start() override;
    void update() override;

private:
    float along_ = 0;
    float sinceShot_ = 0;
};
