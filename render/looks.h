// How names look: material names become colours, sky names become the sky,
// fog and light colours, picture names become tints. The game only hands
// names around; this is the one place that decides their look.
#pragma once
#include <optional>
#include <string>

#include "engine/ui/colour.h"

namespace render {

struct SkyLook {
    engine::Colour zenith;
    engine::Colour horizon;
    engine::Colour ground;
    engine::Colour sun;
    float ambient = 0.4f;
};

// The procedural surfaces the world shader draws; a material name picks one.
enum class Surface { Plain, Concrete, Brick, Wood, Metal, PaintedMetal, Grass, Sand, Cloth, Skin, Water, Glass };

// A known material name's surface; Plain for any other name.
Surface surfaceOf(const std::string& materialName);
// A known material name's colour; none for an unknown name.
std::optional<engine::Colour> materialColour(const std::string& name);
// Any name: "dusk"/"sunset"/"evening" and "night" pick those skies, the rest is day.
SkyLook skyLook(const std::string& skyName);
// A picture drawn as a rectangle: the widget's colour times a muted tint
// that stays the same for the same name.
engine::Colour pictureTint(const std::string& pictureName);

// Soldiers' colours by side (1 the player's, 2 the other, 0 neither).
engine::Colour teamColour(int team);
engine::Colour teamDarkColour(int team);

}  // namespace render
