// A line or block of text. Mark-up such as "<color=red>LOSING</color>" is kept
// as written; the renderer interprets it.
#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
    FPS_COMPONENT(Text)
public:
    static const FieldTable& publishedFields();

    std::string text;
    int fontSize = 24;
};

}  // namespace engine
