#pragma once
// Build settings and start-up values of the client. Static only.
//
// So far the two versions the device store's version check needs (the start-up fills them from
// the embedded start-up document, elements version_curr and version_clear; they are empty before
// that) and the debug switches the request dispatcher reads. The start-up code adds the other
// settings here.

#include <string>

namespace com::pelvan::global {

class MainConfig {
public:
    // The client's version.
    static inline std::string VERSION_CURR;
    // The newest version whose stored data is wiped at start-up.
    static inline std::string VERSION_CLEAR;

    // Debug traces (Tools::toTrace) are written only when this is true.
    static inline bool s_isDebug = false;
    // A test build (from the start-up configuration, honoured only in debug builds): the debug
    // console is registered only then.
    static inline bool s_isTest = false;
    // Desktop debug switch ("isReSend" of the debug file): the request dispatcher treats about half
    // of the replies as lost. It has an effect only in debug builds.
    static inline bool s_testReSend = false;

    static void resetForTests();
};

}  // namespace com::pelvan::global
