// The headless runner: builds the engine from the options, plays the input
// script at a fixed frame rate for the simulated seconds asked, then prints
// what was asked for at exit. `main` and the end-to-end tests both call it.
#pragma once
#include <iosfwd>

#include "app/options.h"

namespace app {

int run(const RunOptions& options, std::ostream& out, std::ostream& err);

// The whole command line: parses, reports bad options (exit code 2) and runs.
int runCommandLine(int argc, char** argv);

}  // namespace app
