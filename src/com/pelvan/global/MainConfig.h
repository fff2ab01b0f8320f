#pragma once
// Build settings and start-up values of the client. Static only.
//
// So far only the two versions the device store's version check needs: the start-up fills them
// from the embedded start-up document (elements version_curr and version_clear); they are empty
// before that. The start-up code adds the other settings here.

#include <string>

namespace com::pelvan::global {

class MainConfig {
public:
    // The client's version.
    static inline std::string VERSION_CURR;
    // The newest version whose stored data is wiped at start-up.
    static inline std::string VERSION_CLEAR;

    static void resetForTests();
};

}  // namespace com::pelvan::global
