#pragma once
// Shared static helpers of the game (text, numbers, records, versions).

#include <string>

namespace platform { class Value; }

namespace com::pelvan::utils {

class Tools {
public:
    // Compares two dotted version texts part by part as integers (a part that is no number counts
    // as 0): 1 when _va is greater, -1 when smaller, 0 when equal. The shorter text is padded with
    // zero parts, so "1.2" equals "1.2.0".
    static int compareVersion(const std::string& _va, const std::string& _vb);

    // Writes the value (as text) to the debug output when MainConfig::s_isDebug is true; otherwise
    // does nothing.
    static void toTrace(const platform::Value& obj);
};

}  // namespace com::pelvan::utils
