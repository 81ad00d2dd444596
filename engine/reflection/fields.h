// The registry through which a component publishes its fields (by the names
// of the data model) and its operations (the ones buttons, messages, invoke
// and input scripts call by name). Filled in the component's constructor with
// one verb per field: `field("hitpoints", hitpoints)`.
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

struct FieldBinding {
    std::string name;
    FieldKind kind;
    std::function<std::string()> get;
    // Returns false (and changes nothing) when the text does not parse as the field's kind.
    std::function<bool(const std::string&)> set;
};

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

class FieldTable {
public:
    // Publishes a member: it prints in its codec's form and, where the codec
    // reads text, --set and content files write it.
    template <class V>
    void add(const std::string& name, V& v) {
        using Codec = FieldCodec<std::remove_const_t<V>>;
        FieldBinding b{name, Codec::kind, [&v] { return Codec::format(v); }, refuseText};
        if constexpr (!std::is_const_v<V> && TextSettable<V>)
            b.set = [&v](const std::string& t) { return Codec::parse(t, v); };
        if constexpr (!std::is_const_v<V> && NamedByField<V>)
            nameAfterField(name, [&v](const char* n) { Codec::name(v, n); });
        add(std::move(b));
    }

    // Publishes a value behind accessors. `set` takes the value and returns
    // nothing, or false to refuse it; without `set` the field is read-only.
    template <std::invocable Get>
    void add(const std::string& name, Get get) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get>>;
        add({name, FieldCodec<V>::kind, [get] { return FieldCodec<V>::format(get()); }, refuseText});
    }
    template <std::invocable Get, class Set>
    void add(const std::string& name, Get get, Set set) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get>>;
        add({name, FieldCodec<V>::kind, [get] { return FieldCodec<V>::format(get()); },
             [set](const std::string& t) {
                 V v{};
                 if (!FieldCodec<V>::parse(t, v)) return false;
                 if constexpr (std::is_same_v<std::invoke_result_t<Set, V>, bool>) return set(std::move(v));
                 else {
                     set(std::move(v));
                     return true;
                 }
             }});
    }

    void add(FieldBinding b);

    // The owner's type name, known once the component is attached: references
    // published before then are renamed "Type.field".
    void setOwner(const std::string& typeName);

    const FieldBinding* find(const std::string& name) const;
    const std::vector<FieldBinding>& all() const { return fields_; }

private:
    using Namer = std::function<void(const char* qualifiedName)>;
    static bool refuseText(const std::string&) { return false; }
    // Names the reference now (by the field, or "Type.field" when the owner is known) and
    // again when the owner becomes known.
    void nameAfterField(const std::string& name, Namer namer);

    std::vector<FieldBinding> fields_;
    std::vector<std::pair<std::string, Namer>> namers_;
    std::string owner_;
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
