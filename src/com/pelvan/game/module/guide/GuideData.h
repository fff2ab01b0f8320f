#pragma once
// The tutorial's data. Static only.
//
// So far the parts the request dispatcher and the portrait lookup read: the canned replies that
// answer requests locally while the forced tutorial runs, and the tutorial opponent. Both come with
// the tutorial; until then they are supplied through `s_reDataSource` and `s_monsterIdSource`
// (tests install their own).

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

    // The hero definition id of the tutorial opponent; "" while nothing supplies it.
    static std::string monsterId();
    static inline std::function<std::string()> s_monsterIdSource;

    static void resetForTests();
};

}  // namespace com::pelvan::game::module::guide
