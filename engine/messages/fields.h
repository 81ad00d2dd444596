// The registry through which a component publishes its fields (by the names
// of the data model) and its operations (the ones buttons, messages, invoke
// and input scripts call by name). Filled in the component's constructor.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/messages/value.h"

namespace engine {

enum class FieldKind { Int, Float, Bool, Text, Vec3 };

struct FieldBinding {
    std::string name;
    FieldKind kind;
    std::function<std::string()> get;
    // Returns false (and changes nothing) when the text does not parse as the field's kind.
    std::function<bool(const std::string&)> set;
};

class FieldTable {
public:
    void add(const std::string& name, int& v);
    void add(const std::string& name, float& v);
    void add(const std::string& name, bool& v);
    void add(const std::string& name, std::string& v);
    void add(const std::string& name, Vec3& v);
    void add(FieldBinding b) { fields_.push_back(std::move(b)); }

    const FieldBinding* find(const std::string& name) const;
    const std::vector<FieldBinding>& all() const { return fields_; }

private:
    std::vector<FieldBinding> fields_;
};

using Operation = std::function<void(const Value&)>;

class OperationTable {
public:
    void add(const std::string& name, Operation op);
    const Operation* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }

private:
    std::vector<std::pair<std::string, Operation>> ops_;
};

// Text forms shared by every front-end (--set, --print, content files).
std::string formatFloat(float f);
bool parseInt(const std::string& text, int& out);
bool parseFloat(const std::string& text, float& out);
bool parseBool(const std::string& text, bool& out);
bool parseVec3(const std::string& text, Vec3& out);  // "x,y,z"

}  // namespace engine
