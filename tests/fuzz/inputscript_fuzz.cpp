// The input-script parser takes any bytes: a script is refused line by line, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/inputscript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const app::InputScript script = app::parseInputScript(std::string(reinterpret_cast<const char*>(data), size));
    for (const app::ScriptError& e : script.errors) (void)e.text();
    return 0;
}
