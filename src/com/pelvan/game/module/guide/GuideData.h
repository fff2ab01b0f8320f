#pragma once
// The tutorial's data. Static only.
//
// So far the part the request dispatcher reads: the canned replies that answer requests locally
// while the forced tutorial runs. The canned records themselves come with the tutorial; until then
// they are supplied through `s_reDataSource` (tests install their own).

#include <functional>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::module::guide {

class GuideData {
public:
    // A fresh copy of the canned reply data for the command, or no value (undefined) when the
    // tutorial has none for it.
    static platform::Value getReData(const std::string& _method);

    // Where getReData takes its records from; an empty function answers no value for every command.
    static inline std::function<platform::Value(const std::string&)> s_reDataSource;

    static void resetForTests();
};

}  // namespace com::pelvan::game::module::guide
