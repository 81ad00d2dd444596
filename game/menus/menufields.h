// Published forms of the menu's lists of scene references and pictures: the
// names of their objects joined by commas, read-only (the scene builder wires
// them).
#pragma once
#include <string>
#include <vector>

#include "engine/objects/ref.h"
#include "engine/objects/sceneobject.h"
#include "engine/ui/picture.h"
#include "game/core/referencefields.h"

namespace menufields {

template <class T>
engine::FieldBinding list(const std::string& name, const std::vector<engine::Ref<T>>& refs) {
    return referencefields::readOnly(name, [&refs] {
        std::string text;
        for (const auto& r : refs) {
            if (!text.empty()) text += ",";
            if (r) text += r->object().name;
        }
        return text;
    });
}

inline engine::FieldBinding pictures(const std::string& name, const std::vector<engine::Picture>& pics) {
    return referencefields::readOnly(name, [&pics] {
        std::string text;
        for (const auto& p : pics) text += (text.empty() ? "" : ",") + p.name();
        return text;
    });
}

}  // namespace menufields
