// One weapon of the guns shop, on its list entry. The record's `name` is also
// the saved key of its ownership (not 0 = owned; buying stores 1); a record
// priced 0 coins is owned from the start.
#pragma once
#include <string>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class SceneObject;
}

class CarBluePrint : public engine::Component {
    FPS_COMPONENT(CarBluePrint)
public:
    static const engine::FieldTable& publishedFields();

    std::string name;
    int index = 0;  // position in the shop list; the shop itself goes by list order
    int price = 0;  // coins
    int diamondPrice = 0;
    bool isUnlocked = false;
    engine::Ref<engine::SceneObject> lockImage;
    // The weapon's picture on the bought notification.
    engine::Ref<engine::SceneObject> weaponIMG;
};
