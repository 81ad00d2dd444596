// Published forms of the scene references a game component holds. The
// scene builder wires references, so these print (the target's object name,
// empty when unset) but refuse text.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/messages/fields.h"
#include "engine/objects/ref.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"

namespace referencefields {

inline engine::FieldBinding readOnly(const std::string& name, std::function<std::string()> get) {
    return {name, engine::FieldKind::Text, std::move(get), [](const std::string&) { return false; }};
}

template <class T>
engine::FieldBinding of(const std::string& name, const engine::Ref<T>& ref) {
    return readOnly(name, [&ref] { return ref ? ref->object().name : std::string(); });
}

template <>
inline engine::FieldBinding of(const std::string& name, const engine::Ref<engine::SceneObject>& ref) {
    return readOnly(name, [&ref] { return ref ? ref->name : std::string(); });
}

inline engine::FieldBinding of(const std::string& name, const engine::AudioClip& clip) {
    return readOnly(name, [&clip] { return clip ? clip.name() : std::string(); });
}

inline engine::FieldBinding of(const std::string& name, const engine::Template& t) {
    return readOnly(name, [&t] { return t ? t.name() : std::string(); });
}

// Names joined by commas.
inline engine::FieldBinding of(const std::string& name, const std::vector<engine::AudioClip>& clips) {
    return readOnly(name, [&clips] {
        std::string text;
        for (const auto& c : clips) {
            if (!text.empty()) text += ",";
            if (c) text += c.name();
        }
        return text;
    });
}

// Names of the objects of a list of transforms (spawn points and the like), joined by commas.
inline engine::FieldBinding of(const std::string& name, const std::vector<engine::Ref<engine::Transform>>& points) {
    return readOnly(name, [&points] {
        std::string text;
        for (const auto& p : points) {
            if (!text.empty()) text += ",";
            if (p) text += p->object().name;
        }
        return text;
    });
}

inline engine::FieldBinding of(const std::string& name, const std::vector<engine::Ref<engine::SceneObject>>& objs) {
    return readOnly(name, [&objs] {
        std::string text;
        for (const auto& o : objs) {
            if (!text.empty()) text += ",";
            if (o) text += o->name;
        }
        return text;
    });
}

}  // namespace referencefields
