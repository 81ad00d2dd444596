/*
 * Builds and searches the tables that map published names to fields and operations. Lookups scan
 * in listed order, and the names given to references are interned, so copied tables can share the
 * pointers.
 */
#include "engine/reflection/fields.h"

#include <mutex>
#include <unordered_set>

namespace engine {

const char* internFieldName(const std::string& name) {
    // Elements of an unordered set keep their address when it grows.
    static std::mutex guard;
    static std::unordered_set<std::string> names;
    std::lock_guard lock(guard);
    // For a name already present, insert returns the existing element, so equal texts share one
    // pointer.
    return names.insert(name).first->c_str();
}

FieldTable::FieldTable(std::vector<FieldBinding> fields) : fields_(std::move(fields)) {
    for (auto& f : fields_)
        if (f.nameReference && !f.referenceName) f.referenceName = internFieldName(f.name);
}

FieldTable::FieldTable(const FieldTable& fields, const std::string& typeName) : fields_(fields.fields_) {
    // Replaces the plain name set by the other constructor: "target" under type "Door" becomes
    // "Door.target".
    for (auto& f : fields_)
        if (f.nameReference) f.referenceName = internFieldName(typeName + "." + f.name);
}

const FieldBinding* FieldTable::find(const std::string& name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

void OperationTable::add(const std::string& name, Operation op) {
    for (auto& [n, o] : ops_)
        if (n == name) {
            // A repeated name replaces the operation but keeps its place in the order.
            o = std::move(op);
            return;
        }
    ops_.emplace_back(name, std::move(op));
}

const Operation* OperationTable::find(const std::string& name) const {
    for (const auto& [n, o] : ops_)
        if (n == name) return &o;
    return nullptr;
}

}  // namespace engine
