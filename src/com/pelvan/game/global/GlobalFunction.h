#pragma once
// Static game rules and shared game functions. Static only.
//
// So far the date maker the tutorial's data names, the configuration merge and the hero checks of
// the game rules; the game rules add the rest here.
//
// The hero checks are part of the game's core (they are defined in GlobalFunctionRules.cpp, which
// the core builds with): keep this header free of display includes (forward-declare engine types).

#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::global {

class GlobalFunction {
public:
    GlobalFunction() = delete;

    // The first characters of main-campaign and event-campaign stage ids.
    static constexpr const char* MAIN = "M";
    static constexpr const char* PLOY = "P";

    // A date of the time value in milliseconds (its whole milliseconds, not cut to 32 bits); now
    // (the wall-clock date) when the value is null or undefined. A value that is no number gives an
    // invalid date.
    static platform::Value newDate(const platform::Value& _n = platform::Value::null());

    // ---- Hero checks (GlobalFunctionRules.cpp) ----
    // True when the "avatar" configuration has no entry (or a null one) for the template of the
    // hero id (its part before "|") with its star count raised by one.
    static bool isNullNextStarCfgId(const std::string& _id);
    // True when the id stands in the player's first team (element 0 of the player record's "team").
    static bool checkIsTeamMember(const std::string& _id);
    // True when the player's locked-hero table has an entry under the number part (after "|") of the
    // hero id.
    static bool checkLock(const std::string& _id);
    // The player's VIP level ("vip_lv" as an integer); 0 without a player record.
    static int getVipLv();
    // True when the player has never fought in the arena: the record's attrs.pvp_count equals 0
    // (loosely: 0 or a text that reads as 0); false without attrs or without pvp_count.
    static bool checkIsFirstPVP();

    // ---- Configuration ----
    // Merges the reply's tables into GlobalData::s_mConfig, one level deep: a table in the reply
    // replaces the cached one whole, a table absent from it stays. s_mConfig becomes an empty
    // object first when it is not set (also for a null `_serviceCfg`).
    static void formateConfig(const platform::Value& _serviceCfg);
    // ---- Sound start-up ----
    // Applies the stored music and sound switches (GlobalData::s_localMusic, read from the device
    // store; the current value is stored when nothing readable is) to the sound manager, then starts
    // the main track, or with `_isLoading` the loading theme, only when the start-up document enables
    // it (MainConfig::s_isPlayMusicTheme).
    static void setGameSoundInit(bool _isLoading = false);
    // True when GlobalData::s_localMusic's "music" (or "sound") reads as the integer 1.
    static bool getSYS_music();
    static bool getSYS_sound();

    // Builds GlobalData::s_config_pvp_robot (the tiers of the table, each given "index", its key
    // as an integer, sorted on it) and s_config_pvp_title ({min, max, title} per tier, the ranks
    // tiling from 1) once per run: a table already built stays as it is.
    static void formatePVProbotCfg(const platform::Value& _cfg);
};

}  // namespace com::pelvan::game::global
