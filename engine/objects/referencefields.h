// Published forms of what a scene builder wires: scene references and
// templates (a clip's is beside AudioClip). They print the name of what they point at (empty when unset) but
// refuse text. A reference published in a class table takes "Type.field" as the
// name its missing-target message gives.
#pragma once
#include <string>
#include <string_view>

#include "engine/objects/ref.h"
#include "engine/objects/template.h"
#include "engine/reflection/fields.h"

namespace engine {

namespace detail {
const std::string& objectNameOf(const Component* c);
const std::string& objectNameOf(const SceneObject* o);
const std::string& objectNameOf(const Transform* t);
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string format(const Ref<T>& ref) {
        const T* target = ref.get();
        return target ? detail::objectNameOf(target) : std::string();
    }
    static void name(Ref<T>& ref, const char* fieldName) { ref.setName(fieldName); }
};

template <>
struct FieldCodec<Template> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string format(const Template& t) { return t ? t.name() : std::string(); }
};

}  // namespace engine
