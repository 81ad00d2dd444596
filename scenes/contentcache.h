// What a reader of content/ made of one designer file that it reads itself
// (not through ContentTable, whose tables the engine keeps already), kept by
// the running engine: every scene load with a weapons panel asks for the shop
// table, and reading it again in each load frame costs the frame for
// nothing. The file is read when first asked for, as it always was; only a
// second ask within the same game takes the kept copy. Another file (the
// content folder changed) is read anew; with no engine running the file is
// read on every ask.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/loop/enginesystem.h"

namespace contentcache {

template <class T>
class Kept : public engine::EngineSystem {
public:
    explicit Kept(engine::Engine&) {}
    std::string file;
    std::optional<T> value;
};

// The value `read()` makes of `file`, made once per engine and file.
template <class T, class Read>
T once(const std::string& file, Read&& read) {
    engine::Engine* eng = engine::Engine::running();
    if (!eng) return read();
    Kept<T>& kept = eng->system<Kept<T>>();
    if (!kept.value || kept.file != file) {
        kept.value.emplace(read());
        kept.file = file;
    }
    return *kept.value;
}

// A result that comes with the problems its reader found: the problems are
// handed out again with each copy, so a caller reports them as before.
template <class T>
struct WithProblems {
    T value;
    std::vector<std::string> problems;
};

}  // namespace contentcache
