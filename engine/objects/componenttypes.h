// Every component type name the program can create, known before any scene
// is built, so that `--set` and `--print` can refuse a name no component of
// the game carries. `FPS_COMPONENT` registers its class; a component that
// takes its type name at creation registers each name it is given.
#pragma once
#include <string>
#include <string_view>

namespace engine {

struct ComponentTypes {
    // Returns true, so that a static initialiser can call it.
    static bool add(const char* typeName);
    static bool known(std::string_view typeName);
};

}  // namespace engine
