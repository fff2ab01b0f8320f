#pragma once
// The stages of a combat table grouped by their chapter. A stage id is its chapter id, "_" and the
// stage number ("M_12_3" is stage 3 of chapter "M_12"), so a stage belongs to the chapter equal to
// its id up to its last "_"; the grouping compares ids exactly, never as substrings.
//
// The grouping of a table is made once and kept while the same table object with the same number
// of entries is asked for: a new configuration reply (a new table object) or a table that grew or
// shrank in place is grouped again. The index holds the tables it grouped, so a table's identity
// cannot pass to another one while it is kept.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::global {

class PveStageIndex {
public:
    PveStageIndex() = delete;

    // The chapter of a stage id: the id up to its last "_"; "" for an id without "_".
    static std::string chapterOf(std::string_view stageId);
    // The stage ids of the chapter in the table's own order; empty for an unknown chapter, an empty
    // chapter id or a table that is not an object.
    static const std::vector<std::string>& stagesOf(const platform::Value& combatTable, const std::string& chapterId);
    // How many times a table was grouped (for tests of the cache).
    static std::size_t buildCount();
    static void resetForTests();
};

}  // namespace com::pelvan::game::global
