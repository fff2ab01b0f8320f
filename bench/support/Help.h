#pragma once

#include <cstring>

namespace bench {

// Whether the command line asks for the usage: "--help" (or, where a program takes it, "-h") anywhere
// among the arguments, so that an option given before it (a count of runs, a mode that measures
// without the benchmark library) starts nothing.
inline bool asksForHelp(int argc, char** argv, bool shortFormToo = false) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || (shortFormToo && std::strcmp(argv[i], "-h") == 0)) return true;
    return false;
}

}  // namespace bench
