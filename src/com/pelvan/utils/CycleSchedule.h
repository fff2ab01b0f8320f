#pragma once
// The time windows of the server's event tables, read on the unshifted server instant: a period
// that runs from its start up to (not including) its end, and a repeating cycle of whole days
// counted from a start. Dates are Date values or finite milliseconds since 1970; a missing or
// malformed date never makes a window run.
//
// A cycle needs a positive, finite length in days: a length of 0, below 0 or not a number gives
// no cycle index at all (a division by 0 would make the index infinite and its place in a list
// of texts undefined), and so does a start in the future.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/Value.h"

namespace com::pelvan::utils {

class CycleSchedule {
public:
    CycleSchedule() = delete;

    // The milliseconds of a date (a Date, or a finite number of milliseconds); none otherwise.
    static std::optional<double> dateMs(const platform::Value& date);

    // Whether the period {"start_time", "end_time"} runs at `nowSeconds`: start <= now < end, the
    // dates compared in seconds.
    static bool active(const platform::Value& period, double nowSeconds);

    struct Cycle {
        std::int64_t index = 0;   // the cycles passed since the start, from 0
        double startMs = 0;       // the first moment of this cycle
        double endMs = 0;         // the first moment of the next one
    };
    // The cycle that runs at `nowSeconds` of cycles of `cycleDays` days from `start`; none before
    // the start, without a start or without a usable length.
    static std::optional<Cycle> cycle(const platform::Value& start, const platform::Value& cycleDays,
                                      double nowSeconds);

    // The place in a list of `length` entries the cycle takes in turn; none for an empty list.
    static std::optional<std::size_t> place(const Cycle& cycle, std::size_t length);
};

}  // namespace com::pelvan::utils
