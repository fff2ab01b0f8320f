#pragma once
// Static game rules and shared game functions. Static only.
//
// So far the date maker the tutorial's data names and the configuration merge; the game rules add
// the rest here.

#include "platform/Value.h"

namespace com::pelvan::game::global {

class GlobalFunction {
public:
    GlobalFunction() = delete;

    // A date of the time value in milliseconds (its whole milliseconds, not cut to 32 bits); now
    // (the wall-clock date) when the value is null or undefined. A value that is no number gives an
    // invalid date.
    static platform::Value newDate(const platform::Value& _n = platform::Value::null());

    // ---- Configuration ----
    // Merges the reply's tables into GlobalData::s_mConfig, one level deep: a table in the reply
    // replaces the cached one whole, a table absent from it stays. s_mConfig becomes an empty
    // object first when it is not set (also for a null `_serviceCfg`).
    static void formateConfig(const platform::Value& _serviceCfg);
    // Builds GlobalData::s_config_pvp_robot (the tiers of the table, each given "index", its key
    // as an integer, sorted on it) and s_config_pvp_title ({min, max, title} per tier, the ranks
    // tiling from 1) once per run: a table already built stays as it is.
    static void formatePVProbotCfg(const platform::Value& _cfg);
};

}  // namespace com::pelvan::game::global
