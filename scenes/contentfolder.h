// Where the scene builders read their designer tables: the folder the runner
// was given with --content, else the one shipped with the sources. One per
// engine, so a test that builds a scene reads the shipped tables.
#pragma once
#include <string>

#include "engine/loop/enginesystem.h"

namespace engine {
class Engine;
}

class ContentFolder : public engine::EngineSystem {
public:
    explicit ContentFolder(engine::Engine&);
    // The running engine's; the shipped folder with no engine running.
    static std::string path();

    std::string dir;
};
