// The guns as the player holds them: each weapon's view model, the shaped
// parts of content/viewmodels.json (boxes, cylinders and spheres in the gun's
// own frame, metres, x right, y up, z along the barrel), the gloved hands on
// it, and where its muzzle is. The parts go on a "Model" child of the gun,
// which a ViewModelMotion moves with the gun's clips; a part may instead name
// a child of the gun it belongs on ("LoadedBolt"), in whose frame it is placed,
// so it shows and hides with it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/ui/colour.h"

namespace engine {
class SceneObject;
}

namespace viewmodels {

inline constexpr const char* kModelName = "Model";

struct Part {
    std::string kind;  // "box", "cylinder" (along its up, turned by `turn`) or "sphere"
    engine::Vec3 at{};
    engine::Vec3 size{};
    engine::Colour colour;
    engine::Vec3 turn{};
    std::string on;  // a child of the gun to put it on; empty: the model
};

struct Hand {
    engine::Vec3 at{};
    // The way the forearm runs from the hand, out of the picture.
    engine::Vec3 towards{0, -0.5f, -0.85f};
};

struct Model {
    std::string name;
    // In the model's frame.
    std::optional<engine::Vec3> muzzle;
    // The share of the full kick the gun's shots give.
    float kick = 1.0f;
    std::vector<Part> parts;
    std::vector<Hand> hands;
};

struct Motion {
    float kickBack = 0, kickPitch = 0, dipDrop = 0, dipPitch = 0, dipRoll = 0, lowerDrop = 0, lowerPitch = 0;
};

struct Table {
    std::vector<Model> models;
    // Where every model sits in its gun's frame: up into the picture from the gun's place.
    engine::Vec3 hold{};
    // And how it is turned there (degrees): a little toward the middle, so its side shows.
    engine::Vec3 holdTurn{};
    Motion motion;
    engine::Vec3 glove{0.06f, 0.08f, 0.09f};
    engine::Vec3 sleeve{0.09f, 0.42f, 0};  // diameter, length ("sleeve": [diameter, length])
    engine::Colour gloveColour{0.15f, 0.13f, 0.12f};
    engine::Colour sleeveColour{0.25f, 0.3f, 0.2f};
};

// The table of the content folder; what is wrong with it is logged, a line
// each, and the rest is read.
Table read();
const Model* find(const Table& table, const std::string& name);

// Puts the model on the gun object `gun`.
void build(engine::SceneObject& gun, const Model& model, const Table& table);

}  // namespace viewmodels
