#pragma once
// The small file and command-line helpers the walkthrough's plays share.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zavtest {

// The whole of the file `p`, or "" when it cannot be read.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// `s` in single quotes, for a shell command line (the plays' own paths hold no quote).
inline std::string quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace zavtest
