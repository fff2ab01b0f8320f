#pragma once
// Applies a reply's data to the active player record through a table of steps.
//
// Each step names a key of the reply's data, the path in the record it goes to and how it is
// written: the value replaces what the path holds, or the entries of the value are stored one by
// one into the table at the path (an entry with the same key is replaced, not merged). A key whose
// value is absent or null is skipped, so 0, false and "" are written. A step may ask for a kind of
// value (a number for the currency totals); the value of another kind is skipped and logged once
// (see utils::ReplyFields), and so is a merged table that is not an object; either makes the reply
// being handled unreadable (utils::ReplyFields::Scope), so the player is told rather than shown a
// success. A coin or gold total (a step that refreshes the coins or the gold) must moreover be a
// whole number from 0 to 2^31 - 1: a negative or huge one is as unreadable. Containers missing on the
// way to a path are created as empty objects rather than losing the value. After the steps the
// hero count is recomputed from the record's "avatars" table (GlobalData::s_recountAvatars), so
// merging heroes never lets it drift. What is written is a copy that holds no part of the reply
// (platform::ValueGraph::copyOut), so the record and the replies never hold each other alive.
//
// apply() answers the status-bar figures to show again, in the order the steps wrote them (a
// figure written twice is listed twice); written through PlayerRecord (apply, applyRefill, write),
// they are told to the status bar once the record has been written.

#include <string>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::global {

class PlayerRecordPatch {
public:
    enum class Mode { Replace, MergeEntries };
    enum class Figure { None, Coin, Gold, Vip, Energy, FragmentEnergy };
    // What a Replace step accepts; a MergeEntries step accepts only objects. Container is an object
    // or a list, Date a date or a finite number of milliseconds, Count a whole count from 0 up
    // to 2^31 - 1 (a total of something the player holds, such as the marks), Counts a list of
    // such counts (the dust by kind), NumberOrObject a finite number or an object (the boxes and
    // keys: a total as it comes, or the record itself, which the reply guard takes only whole).
    enum class Expect { Any, Number, Object, List, Container, Date, Count, Counts, NumberOrObject };

    struct Step {
        std::string key;                 // key of the reply's data
        std::vector<std::string> path;   // where it goes in the record
        Mode mode = Mode::Replace;
        Figure refresh = Figure::None;
        Expect expect = Expect::Any;
    };

    explicit PlayerRecordPatch(std::vector<Step> steps);

    // Applies `data` to GlobalData::s_userData() (nothing without a record or when `data` is not an
    // object) and answers the figures to refresh.
    std::vector<Figure> apply(const platform::Value& data) const;
    // Applies `data` to the given record (an object).
    std::vector<Figure> applyTo(platform::Value record, const platform::Value& data) const;

    const std::vector<Step>& steps() const { return mSteps; }

    // The player-record update of replies that carry a change set (new heroes, items, fragments,
    // currency totals, VIP, item counts, energy time stamps, exploration values): 23 steps.
    static const PlayerRecordPatch& updateUserData();

private:
    std::vector<Step> mSteps;
};

}  // namespace com::pelvan::game::global
