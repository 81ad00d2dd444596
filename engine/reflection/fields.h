// The registry through which a component publishes its fields (by the names
// of the data model) and its operations (the ones buttons, messages, invoke
// and input scripts call by name). A class's fields are one table, made once
// for the class: each entry a published name and the member it reads
// (`{"hitpoints", &Player::hitpoints}`), written as text by the member's codec.
//
// How a value type reads and writes as text is its FieldCodec. A codec gives
//     static constexpr FieldKind kind;
//     static std::string format(const V&);
// and, when text may set the value,
//     static bool parse(std::string_view, V&);   // false changes nothing
// and, for a scene reference, the name its missing-target message gives,
//     static void name(V&, const char* fieldName);
// The plain kinds are here; scene references and templates are in
// objects/referencefields.h, clips, layer masks and the UI value types beside
// their types.
#pragma once
#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/reflection/textvalue.h"
#include "engine/reflection/value.h"

namespace engine {

enum class FieldKind { Int, Float, Bool, Text, Vec3 };

template <class V>
struct FieldCodec {
    static_assert(!sizeof(V*), "this type has no published text form: give it a FieldCodec");
};

template <>
struct FieldCodec<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static std::string format(int v) { return std::to_string(v); }
    static bool parse(std::string_view t, int& v) { return assign(parseInt(t), v); }
    template <class O, class V>
    static bool assign(const O& parsed, V& v) {
        if (!parsed) return false;
        v = *parsed;
        return true;
    }
};

template <>
struct FieldCodec<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static std::string format(float v) { return formatFloat(v); }
    static bool parse(std::string_view t, float& v) { return FieldCodec<int>::assign(parseFloat(t), v); }
};

template <>
struct FieldCodec<double> {
    static constexpr FieldKind kind = FieldKind::Float;
    static std::string format(double v) { return formatDouble(v); }
    static bool parse(std::string_view t, double& v) { return FieldCodec<int>::assign(parseDouble(t), v); }
};

template <>
struct FieldCodec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static std::string format(bool v) { return formatBool(v); }
    static bool parse(std::string_view t, bool& v) { return FieldCodec<int>::assign(parseBool(t), v); }
};

template <>
struct FieldCodec<std::string> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string format(const std::string& v) { return v; }
    static bool parse(std::string_view t, std::string& v) {
        v = std::string(t);
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static std::string format(const Vec3& v) { return formatVec3(v); }
    static bool parse(std::string_view t, Vec3& v) { return FieldCodec<int>::assign(parseVec3(t), v); }
};

// A rotation reads and writes as its Euler angles in degrees, "x,y,z".
template <>
struct FieldCodec<Quat> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static std::string format(const Quat& q) { return formatVec3(q.eulerAngles()); }
    static bool parse(std::string_view t, Quat& q) {
        const auto e = parseVec3(t);
        if (!e) return false;
        q = Quat::euler(*e);
        return true;
    }
};

// A value that may be absent (a bar that is not wired) prints empty when absent.
template <class T>
struct FieldCodec<std::optional<T>> {
    static constexpr FieldKind kind = FieldCodec<T>::kind;
    static std::string format(const std::optional<T>& v) { return v ? FieldCodec<T>::format(*v) : std::string(); }
    static bool parse(std::string_view t, std::optional<T>& v) requires requires(T& x) { FieldCodec<T>::parse(t, x); }
    {
        T x{};
        if (!FieldCodec<T>::parse(t, x)) return false;
        v = std::move(x);
        return true;
    }
};

// A list prints its entries joined by commas; the scene builder fills it, so
// text does not set it.
template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string format(const std::vector<T>& list) {
        std::vector<std::string> texts;
        texts.reserve(list.size());
        for (const T& entry : list) texts.push_back(FieldCodec<T>::format(entry));
        return joinTexts(texts);
    }
};

// A row of flags (which weapons are owned) prints as 1s and 0s.
template <>
struct FieldCodec<std::vector<bool>> {
    static constexpr FieldKind kind = FieldKind::Text;
    static std::string format(const std::vector<bool>& list) {
        std::vector<std::string> texts;
        texts.reserve(list.size());
        for (bool on : list) texts.push_back(on ? "1" : "0");
        return joinTexts(texts);
    }
};

template <class V>
concept TextSettable = requires(std::string_view t, V& v) {
    { FieldCodec<V>::parse(t, v) } -> std::same_as<bool>;
};

template <class V>
concept NamedByField = requires(V& v, const char* n) {
    FieldCodec<V>::name(v, n);
};

// Keeps the text of a field name alive for as long as the program runs, so a
// reference can hold it as its name; the same text gives the same pointer.
const char* internFieldName(const std::string& name);

// One published field of a class: how to read and write it on an object. `self`
// points to the object as its root class (for components, engine::Component);
// the binding casts it down to the class that published the field.
struct FieldBinding {
    std::string name;
    FieldKind kind = FieldKind::Text;
    std::function<std::string(const void* self)> get;
    // Returns false (and changes nothing) when the text does not set the field.
    std::function<bool(void* self, const std::string& text)> set;
    // For a scene reference: gives it the name its missing-target message shows.
    std::function<void(void* self, const char* name)> nameReference;
    // "Type.field" of the published type the table belongs to; the field's own
    // name in a class's table, before it is published under a type.
    const char* referenceName = nullptr;
};

// A class's published fields, made once for the class and read for every
// object of it, in the order they are listed.
class FieldTable {
public:
    FieldTable() = default;
    explicit FieldTable(std::vector<FieldBinding> fields);
    // The same fields as published under `typeName`: references are named "Type.field".
    FieldTable(const FieldTable& fields, const std::string& typeName);

    const FieldBinding* find(const std::string& name) const;
    const std::vector<FieldBinding>& all() const { return fields_; }

private:
    std::vector<FieldBinding> fields_;
};

// One entry of a class table, made from what the class publishes:
//     {Body::publishedFields()}                          every field of a base class
//     {"hitpoints", &Player::hitpoints}                  a member
//     {"hitSpread", [](Player& p) { return &p.hit.spread; }}
//                                                        a value reached through the object
//     {"alive", [](const Player& p) { return p.alive(); }}   read-only
//     {"instance", [] { return Ref<Player>(...); }}          read-only, from elsewhere
//     {"level", [](const Player& p) { return p.level(); }, [](Player& p, int v) { p.setLevel(v); }}
// A member, or a reached value, prints in its codec's form and, where the codec
// reads text, --set and content files write it. With accessors `set` takes the
// value and returns nothing, or false to refuse it; without `set` the field is read-only.
template <class C, class Root>
struct PublishedField {
    // A base class's table, spliced in where it stands (first, as a rule).
    PublishedField(const FieldTable& base) : inherited(&base) {}  // NOLINT: converting on purpose, a table entry

    // `Owner` is C or a base of it: a table may list what the class inherits.
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, C> PublishedField(const char* name, V Owner::*member)
        : PublishedField(name, [member](C& c) -> V& { return c.*member; }) {}

    template <class Reach>
    PublishedField(const char* name, Reach reach) {
        if constexpr (returnsPointer<Reach>()) {
            // A pointer to the value: the field is what it points at.
            using V = std::remove_pointer_t<std::invoke_result_t<Reach&, C&>>;
            reachValue(name, [reach](C& c) mutable -> V& { return *reach(c); });
        } else reachValue(name, std::move(reach));
    }

    template <class Get, class Set>
    PublishedField(const char* name, Get get, Set set) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get&, C&>>;
        binding.name = name;
        binding.kind = FieldCodec<V>::kind;
        binding.get = [get](const void* self) mutable { return FieldCodec<V>::format(get(reached(self))); };
        binding.set = [set](void* self, const std::string& t) mutable {
            V v{};
            if (!FieldCodec<V>::parse(t, v)) return false;
            if constexpr (std::is_same_v<std::invoke_result_t<Set&, C&, V>, bool>)
                return set(object(self), std::move(v));
            else {
                set(object(self), std::move(v));
                return true;
            }
        };
    }

    FieldBinding binding;
    const FieldTable* inherited = nullptr;

private:
    // A value reached through the object (a reference to it), or from elsewhere.
    template <class Reach>
    void reachValue(const char* name, Reach reach) {
        binding.name = name;
        binding.set = refuseText;
        if constexpr (std::is_invocable_v<Reach&, C&>) {
            using R = std::invoke_result_t<Reach&, C&>;
            using V = std::remove_cvref_t<R>;
            using Codec = FieldCodec<V>;
            binding.kind = Codec::kind;
            binding.get = [reach](const void* self) mutable { return Codec::format(reach(reached(self))); };
            if constexpr (isWritable<R>()) {
                if constexpr (TextSettable<V>)
                    binding.set = [reach](void* self, const std::string& t) mutable {
                        return Codec::parse(t, reach(object(self)));
                    };
                if constexpr (NamedByField<V>)
                    binding.nameReference = [reach](void* self, const char* n) mutable {
                        Codec::name(reach(object(self)), n);
                    };
            }
        } else {
            static_assert(std::is_invocable_v<Reach&>, "publish a member, or an accessor taking the object");
            using V = std::remove_cvref_t<std::invoke_result_t<Reach&>>;
            binding.kind = FieldCodec<V>::kind;
            binding.get = [reach](const void*) mutable { return FieldCodec<V>::format(reach()); };
        }
    }

    template <class Reach>
    static constexpr bool returnsPointer() {
        if constexpr (std::is_invocable_v<Reach&, C&>) return std::is_pointer_v<std::invoke_result_t<Reach&, C&>>;
        else return false;
    }
    template <class R>
    static constexpr bool isWritable() {
        return std::is_lvalue_reference_v<R> && !std::is_const_v<std::remove_reference_t<R>>;
    }
    static C& object(void* self) { return static_cast<C&>(*static_cast<Root*>(self)); }
    static const C& object(const void* self) { return static_cast<const C&>(*static_cast<const Root*>(self)); }
    // The object an accessor taking `C&` reads through; reading changes nothing.
    static C& reached(const void* self) {
        return const_cast<C&>(object(self));
    }  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    static bool refuseText(void*, const std::string&) { return false; }
};

// A class's table from its entries.
template <class C, class Root>
FieldTable publishFields(std::initializer_list<PublishedField<C, Root>> entries) {
    std::vector<FieldBinding> fields;
    for (const auto& entry : entries)
        if (entry.inherited) fields.insert(fields.end(), entry.inherited->all().begin(), entry.inherited->all().end());
        else fields.push_back(entry.binding);
    return FieldTable(std::move(fields));
}

// One published field of one object, as --set, --print and scripts reach it.
class Field {
public:
    Field(const FieldBinding& binding, void* self) : binding_(&binding), self_(self) {}
    const std::string& name() const { return binding_->name; }
    FieldKind kind() const { return binding_->kind; }
    std::string get() const { return binding_->get(self_); }
    // False (and nothing changes) when the text does not set the field.
    bool set(const std::string& text) const { return binding_->set(self_, text); }

private:
    const FieldBinding* binding_;
    void* self_;
};

// The published fields of one object: its class's table read on it.
class Fields {
public:
    Fields(const FieldTable& table, void* self) : table_(&table), self_(self) {}
    std::optional<Field> find(const std::string& name) const {
        const FieldBinding* b = table_->find(name);
        if (!b) return std::nullopt;
        return Field(*b, self_);
    }
    std::vector<Field> all() const {
        std::vector<Field> fields;
        fields.reserve(table_->all().size());
        for (const FieldBinding& b : table_->all()) fields.emplace_back(b, self_);
        return fields;
    }

private:
    const FieldTable* table_;
    void* self_;
};

using Operation = std::function<void(const Value&)>;

class OperationTable {
public:
    void add(const std::string& name, Operation op);
    const Operation* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    // Every operation, in the order they were published.
    const std::vector<std::pair<std::string, Operation>>& all() const { return ops_; }

private:
    std::vector<std::pair<std::string, Operation>> ops_;
};

}  // namespace engine
