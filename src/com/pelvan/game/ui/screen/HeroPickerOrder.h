#pragma once
// The order of the hero pickers' lists: one multi-key comparison of view entries (copies of hero
// records with the picker's own keys). Each key is compared in turn while the earlier ones are
// equal; numeric keys that are NaN compare equal to anything, so the next key decides. The sort
// is Tools::sortVector's insertion sort, stable and defined for such keys.

#include <functional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::ui::screen {

struct HeroSortKey {
    enum class Kind { NumberDown, NumberUp, TextUp };
    std::string key;
    Kind kind = Kind::NumberDown;
};

// Negative when `a` goes before `b`, positive when after, 0 when equal in every key.
double compareHeroEntries(const platform::Value& a, const platform::Value& b, const std::vector<HeroSortKey>& keys);

// A new array of the entries in that order (equal entries keep their order).
platform::Value sortHeroEntries(const platform::Value& entries, const std::vector<HeroSortKey>& keys);

// The view entries of the player's heroes of filter kind `kind` (GlobalFunction::checkSearchTypeByType),
// unsorted: each hero record with its "id", to which `fill` adds the list's own keys from the hero
// built for it. With `ownRecords` the entries are the player's hero records themselves, which keep
// the keys written; else copies, and the records are left alone. The hero is released after `fill`.
using HeroEntryFill = std::function<void(platform::Value& entry, const std::string& id, module::avatar::Avatar& hero)>;
platform::Value heroViewEntries(int kind, const HeroEntryFill& fill, bool ownRecords = false);

// The five kind tabs of the hero pickers ({"label": text}): every hero, then the kinds 1 to 4 of
// GlobalFunction::checkSearchTypeByType, so a tab's index is its filter kind.
platform::Value heroKindTabs();

}  // namespace com::pelvan::game::ui::screen
