#pragma once
// The box-and-key treasure's rules as pure functions of the configuration ("box_key" of the event
// configuration), the player record ("attrs"."box_key") and the server's "now" in milliseconds:
// the treasure's page shows by them and the test gateway's server collects and trades by them.
//
// A window is [start month, start day, end month, end day] (months from 1) of the present year on
// the game calendar: it opens at 00:00 of its start day and closes at 00:00 of the day after its
// end day, that instant still inside. Days beyond a month's length carry into the next month
// (31 April is 1 May).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::command::boxkey {

constexpr const char* TYPE_BOX = "box";
constexpr const char* TYPE_KEY = "key";

// A window's four numbers; nothing for an entry that is not a list of four numbers.
std::optional<std::array<double, 4>> windowOf(const platform::Value& entry);
// Its opening and closing instants in the year.
double windowStart(const std::array<double, 4>& w, int year);
double windowEnd(const std::array<double, 4>& w, int year);

// The windows the info panel shows, one per kind (unset when that kind shows none).
struct WindowInfo {
    std::optional<std::array<double, 4>> box, key;
};
WindowInfo checkTimeInfo(const platform::Value& time, double nowMs);

// The window containing now: its kind and its index in its list; boxes win over keys.
struct ActiveWindow {
    std::string id;
    std::int32_t indexID_s = 0;
};
std::optional<ActiveWindow> checkTime(const platform::Value& time, double nowMs);

struct BoxKeyStatus {
    bool isCan = false;   // a collection is allowed now
    double box = 0;       // boxes held
    double key = 0;       // keys held
    bool isOpen = false;  // a box and a key are held
};
// `record` is attrs.box_key; a collection needs the collect button (`hasButton`) and an active
// window whose kind was not collected on now's day.
BoxKeyStatus checkBtnGetStatus(const platform::Value& record, const std::optional<ActiveWindow>& what,
                               bool hasButton, double nowMs);

// The trade of a kind ("box" gives boxes for keys, "key" keys for boxes): its cost and what it
// gives, unset when the configuration's "exchange" lacks the pair.
struct Trade {
    double cost = 0;
    double gain = 0;
};
std::optional<Trade> tradeOf(const platform::Value& boxKeyConfig, const std::string& kind);
// Whether the trade may be asked for with the record's counts (owned truncated to an integer).
bool tradeAffordable(const platform::Value& boxKeyConfig, const platform::Value& record, const std::string& kind);

}  // namespace com::pelvan::game::command::boxkey
