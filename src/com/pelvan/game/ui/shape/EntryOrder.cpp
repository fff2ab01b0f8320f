/*
 * Sorts view entries by a list of numeric keys. The first key on which two entries differ decides,
 * and later keys are read only on a tie.
 */
#include "com/pelvan/game/ui/shape/EntryOrder.h"

#include <algorithm>
#include <cmath>

namespace com::pelvan::game::ui::shape {

using platform::Value;

namespace {

// -1 when a goes first, 1 when b does, 0 when they tie on this key.
int compareKey(const Value& a, const Value& b, const EntryKey& key) {
    const Value& va = a[key.key];
    const Value& vb = b[key.key];
    const double x = va.isUndefined() ? std::nan("") : va.toNumber();
    const double y = vb.isUndefined() ? std::nan("") : vb.toNumber();
    const bool nx = std::isnan(x), ny = std::isnan(y);
    // Tested before the direction is looked at, so a missing number goes last both ways; two
    // missing ones tie.
    if (nx || ny) return nx == ny ? 0 : (nx ? 1 : -1);
    if (x == y) return 0;
    const bool less = x < y;
    // For 2 against 5, Up answers -1 and Down answers 1.
    return (key.direction == Up) == less ? -1 : 1;
}

}  // namespace

bool entryBefore(const Value& a, const Value& b, const std::vector<EntryKey>& keys) {
    for (const EntryKey& key : keys) {
        const int c = compareKey(a, b, key);
        if (c != 0) return c < 0;
    }
    // A full tie must answer false, or the comparison would break the strict ordering
    // std::stable_sort relies on.
    return false;
}

Value sortEntries(const Value& entries, const std::vector<EntryKey>& keys) {
    std::vector<Value> items;
    // The sort works on a copied list, so the caller's array keeps its order; a non-array gives an
    // empty result.
    if (entries.isArray()) items.assign(entries.array()->items.begin(), entries.array()->items.end());
    std::stable_sort(items.begin(), items.end(),
                     [&keys](const Value& a, const Value& b) { return entryBefore(a, b, keys); });
    Value out = Value::newArray();
    for (Value& item : items) out.push(std::move(item));
    return out;
}

}  // namespace com::pelvan::game::ui::shape
