#include "engine/objects/componenttypes.h"

#include <set>

namespace engine {

namespace {

// Filled during static initialisation, from every translation unit: built on first use.
std::set<std::string, std::less<>>& names() {
    static std::set<std::string, std::less<>> all;
    return all;
}

}  // namespace

bool ComponentTypes::add(const char* typeName) {
    names().insert(typeName);
    return true;
}

bool ComponentTypes::known(std::string_view typeName) { return names().find(typeName) != names().end(); }

}  // namespace engine
