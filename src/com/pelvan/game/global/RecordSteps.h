#pragma once
// Short forms for the tables of steps the commands' record changes are written as (see
// PlayerRecordPatch): a value replaced at its own key or at a path, a table merged entry by entry.

#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "platform/Value.h"

namespace com::pelvan::game::global::RecordSteps {

using Patch = PlayerRecordPatch;
using Step = Patch::Step;
using M = Patch::Mode;
using F = Patch::Figure;
using E = Patch::Expect;
using Figures = std::vector<F>;
using platform::Value;

// The reply's `key` replaces the record's value of that name.
inline Step put(const char* key, E expect, F figure = F::None) { return {key, {key}, M::Replace, figure, expect}; }
// The reply's `key` replaces the record's value at `path`.
inline Step at(const char* key, std::vector<std::string> path, E expect, F figure = F::None) {
    return {key, std::move(path), M::Replace, figure, expect};
}
// The reply's `key` replaces the value of that name in the record's own values ("attrs").
inline Step attr(const char* key, E expect) { return at(key, {"attrs", key}, expect); }
// The entries of the reply's `key` are stored one by one into the table at `path`.
inline Step merge(const char* key, std::vector<std::string> path) { return {key, std::move(path), M::MergeEntries}; }

}  // namespace com::pelvan::game::global::RecordSteps
