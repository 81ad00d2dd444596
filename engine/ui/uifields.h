// Published-field bindings for the UI value types, in the text forms of
// --set and content files: "x,y", "r,g,b,a" (0..1) and a picture's name.
#pragma once
#include <string>

#include "engine/messages/fields.h"
#include "engine/ui/colour.h"
#include "engine/ui/picture.h"
#include "engine/ui/vec2.h"

namespace engine {

FieldBinding vec2Field(const std::string& name, Vec2& v);
FieldBinding colourField(const std::string& name, Colour& c);
FieldBinding pictureField(const std::string& name, Picture& p);

}  // namespace engine
