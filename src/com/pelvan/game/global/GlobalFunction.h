#pragma once
// Static game rules and shared game functions. Static only.
//
// So far the date maker the tutorial's data names; the game rules add the rest here.

#include "platform/Value.h"

namespace com::pelvan::game::global {

class GlobalFunction {
public:
    GlobalFunction() = delete;

    // A date of the time value in milliseconds (its whole milliseconds, not cut to 32 bits); now
    // (the wall-clock date) when the value is null or undefined. A value that is no number gives an
    // invalid date.
    static platform::Value newDate(const platform::Value& _n = platform::Value::null());
};

}  // namespace com::pelvan::game::global
