#pragma once
// The order of a list's view entries by numeric keys: each key in turn, ascending or descending,
// while the earlier ones are equal. A key whose value is not a number (NaN, missing) goes after
// every number in either direction, so the comparison is a strict weak order and std::stable_sort
// may use it; entries equal in every key keep their order.
//
//   shape::sortEntries(entries, {{"sort_4", shape::Up}, {"sort_1", shape::Down}});

#include <string>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::ui::shape {

enum Direction { Up, Down };

struct EntryKey {
    std::string key;
    Direction direction = Down;
};

// True when `a` goes strictly before `b`.
bool entryBefore(const platform::Value& a, const platform::Value& b, const std::vector<EntryKey>& keys);

// A new array of the entries (the same objects) in that order.
platform::Value sortEntries(const platform::Value& entries, const std::vector<EntryKey>& keys);

}  // namespace com::pelvan::game::ui::shape
