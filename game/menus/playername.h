// A character's random name, shown on its name tag when it has one.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class Text;
}

class PlayerName : public engine::Component {
    FPS_COMPONENT(PlayerName)
public:
    static const engine::FieldTable& publishedFields();

    void start() override;

    std::vector<std::string> names{"Ben", "John", "Deadshot", "Silvester", "DarkLord!", "Blaze"};
    std::string characterName;
    engine::Ref<engine::Text> textName;
};
