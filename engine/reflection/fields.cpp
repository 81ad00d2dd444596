/*
 * Stores published fields and operations in order and finds them by a linear search on the name.
 * References also get a permanent name, given at once and again when the owner's type is known.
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
    return names.insert(name).first->c_str();
}

void FieldTable::add(FieldBinding b) { fields_.push_back(std::move(b)); }

void FieldTable::nameAfterField(const std::string& name, Namer namer) {
    // Called before the namer is moved into the list, as it is empty afterwards.
    namer(internFieldName(owner_.empty() ? name : owner_ + "." + name));
    namers_.emplace_back(name, std::move(namer));
}

void FieldTable::setOwner(const std::string& typeName) {
    owner_ = typeName;
    for (const auto& [name, namer] : namers_) namer(internFieldName(owner_ + "." + name));
}

// The first match wins if a name was added twice. The pointer lasts only until another field is
// added.
const FieldBinding* FieldTable::find(const std::string& name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

void OperationTable::add(const std::string& name, Operation op) {
    for (auto& [n, o] : ops_)
        if (n == name) {
            // A repeated name replaces the earlier operation in its place.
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
