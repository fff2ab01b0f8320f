/*
 * Maps list items to the renderers that show them, using a table of entries in mapping order and a
 * separate hash index of positions in that table. Lookups, claims and removals all go through
 * forEachEntry, which walks one item's entries in that order until its callback answers false.
 * Removing an entry empties it but leaves its position in the index, so probe runs stay unbroken;
 * rebuild() later squeezes the holes out and indexes the table afresh. Adding keeps the index at
 * most half full, which is what lets a probe end.
 */
#include "lattice/controls/supportClasses/ItemRendererMap.h"

#include <cmath>
#include <functional>

#include "lattice/controls/renderers/IListItemRenderer.h"

namespace lattice::controls::supportClasses {

using platform::Value;

std::size_t ItemRendererMap::hashOf(const Value& item) noexcept {
    switch (item.kind()) {
        case Value::Kind::Undefined: return 0x51;
        case Value::Kind::Null: return 0x52;
        case Value::Kind::Bool: return item.asBool() ? 0x53 : 0x54;
        // Int and Double share one branch so that equal numbers of either kind, such as 3 and 3.0,
        // get the same hash.
        case Value::Kind::Int:
        case Value::Kind::Double: {
            double d = item.asDouble();
            if (d == 0) d = 0;   // -0 and 0 are one key
            return std::hash<double>{}(d);
        }
        case Value::Kind::String: return std::hash<std::string>{}(item.asString());
        case Value::Kind::Date: return std::hash<double>{}(item.dateMs());
        // The reference kinds hash the address, so two separate records with the same contents are
        // different keys.
        case Value::Kind::Array: return std::hash<const void*>{}(item.array().get());
        case Value::Kind::Object: return std::hash<const void*>{}(item.object().get());
        case Value::Kind::Bytes: return std::hash<const void*>{}(item.bytes().get());
        case Value::Kind::Xml: return std::hash<const void*>{}(item.xml().get());
        case Value::Kind::Ref: return std::hash<const void*>{}(item.ref().get());
    }
    return 0;
}

// Const because lookups call it: it changes the storage but not the mapping. Live entries slide
// down in their old order, which keeps the order in which one item's renderers are claimed.
// Positions change here, so an Entry pointer must not be held across a call that may rebuild.
void ItemRendererMap::rebuild() const {
    if (mDead > 0) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            if (!mEntries[i].renderer) continue;
            if (out != i) mEntries[out] = std::move(mEntries[i]);
            ++out;
        }
        // Shrinking keeps the capacity, so a later growth back to this size allocates nothing.
        while (mEntries.size() > out) mEntries.pop_back();
        mDead = 0;
    }
    // A power of two, so that masking replaces a division, and at least twice the entries. With 20
    // entries the count goes 16, 32, 64, because 32 is still below 40.
    std::size_t slots = 16;
    while (slots < mEntries.size() * 2) slots *= 2;
    mIndex.assign(slots, -1);
    const std::size_t mask = slots - 1;
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        std::size_t slot = mEntries[i].hash & mask;
        while (mIndex[slot] >= 0) slot = (slot + 1) & mask;
        mIndex[slot] = static_cast<std::int32_t>(i);
    }
    mIndexStale = false;
}

template <class F>
void ItemRendererMap::forEachEntry(const Value& item, F&& f) const {
    if (mEntries.empty()) return;
    if (mIndexStale || mIndex.empty()) rebuild();
    const std::size_t hash = hashOf(item);
    const std::size_t mask = mIndex.size() - 1;
    // Entries of one item lie along its probe run; visit them in table order (mapping order).
    // The run is short: collect the matching positions first, then visit them sorted.
    std::int32_t found[64];
    std::size_t count = 0;
    bool overflow = false;
    // Ends at the first free slot, which exists because at least half of the index is free.
    // Removed entries still occupy their slots and are stepped over, since stopping at one could
    // hide a later entry of the same run.
    for (std::size_t slot = hash & mask; mIndex[slot] >= 0; slot = (slot + 1) & mask) {
        const Entry& e = mEntries[static_cast<std::size_t>(mIndex[slot])];
        if (e.hash != hash || !e.renderer || !e.item.identical(item)) continue;
        if (count < 64) found[count++] = mIndex[slot];
        else overflow = true;
    }
    if (overflow) {
        // Very many copies of one item: a plain scan keeps the order.
        for (const Entry& e : mEntries)
            if (e.renderer && e.hash == hash && e.item.identical(item) && !f(e)) return;
        return;
    }
    // Insertion sort of at most a few positions.
    for (std::size_t i = 1; i < count; ++i)
        for (std::size_t j = i; j > 0 && found[j - 1] > found[j]; --j) std::swap(found[j - 1], found[j]);
    for (std::size_t i = 0; i < count; ++i)
        if (!f(mEntries[static_cast<std::size_t>(found[i])])) return;
}

void ItemRendererMap::add(const Value& item, const RendererPtr& renderer) {
    if (!renderer) return;
    Entry entry;
    entry.item = item;
    entry.hash = hashOf(item);
    entry.renderer = renderer;
    mEntries.push_back(std::move(entry));
    // The ninth entry in a 16-slot index makes 18 > 16 and forces a rebuild, which indexes the new
    // entry along with the others.
    if (mIndexStale || (mEntries.size() * 2 > mIndex.size())) {
        rebuild();
        return;
    }
    const std::size_t mask = mIndex.size() - 1;
    std::size_t slot = mEntries.back().hash & mask;
    while (mIndex[slot] >= 0) slot = (slot + 1) & mask;
    mIndex[slot] = static_cast<std::int32_t>(mEntries.size() - 1);
}

// The item must be the one the renderer was mapped under. Emptying the entry drops the map's
// references to item and renderer at once. With 20 entries the eleventh removal marks the index
// stale (22 > 20), and the next lookup or addition compacts the table.
bool ItemRendererMap::remove(const Value& item, const renderers::IListItemRenderer* renderer) {
    bool removed = false;
    forEachEntry(item, [&](const Entry& e) {
        if (e.renderer.get() != renderer) return true;
        auto& entry = const_cast<Entry&>(e);
        entry.renderer.reset();
        entry.item = Value();
        ++mDead;
        removed = true;
        return false;
    });
    // Holes stay in the index until they outnumber the live entries.
    if (removed && mDead > 8 && mDead * 2 > mEntries.size()) mIndexStale = true;
    return removed;
}

// The answer can exceed capacity: with 12 renderers and room for 8, it fills 8 and answers 12, so
// the caller can come back with enough room.
std::size_t ItemRendererMap::renderersOf(const Value& item, RendererPtr* out, std::size_t capacity) const {
    std::size_t count = 0;
    forEachEntry(item, [&](const Entry& e) {
        if (count < capacity) out[count] = e.renderer;
        ++count;
        return true;
    });
    return count;
}

ItemRendererMap::RendererPtr ItemRendererMap::find(const Value& item) const {
    RendererPtr result;
    forEachEntry(item, [&](const Entry& e) {
        result = e.renderer;
        return false;
    });
    return result;
}

bool ItemRendererMap::contains(const Value& item, const renderers::IListItemRenderer* renderer) const {
    bool result = false;
    forEachEntry(item, [&](const Entry& e) {
        if (e.renderer.get() != renderer) return true;
        result = true;
        return false;
    });
    return result;
}

ItemRendererMap::Entry* ItemRendererMap::firstUnclaimed(const Value& item) {
    Entry* result = nullptr;
    forEachEntry(item, [&](const Entry& e) {
        // New entries carry round 0 while rounds start at 1, so a fresh entry counts as unclaimed.
        // Starting a round only raises the number and touches no entry.
        if (e.claimRound == mRound) return true;
        result = const_cast<Entry*>(&e);
        return false;
    });
    return result;
}

// For an item mapped to r1 and then r2, successive calls in one round answer r1, r2 and then null.
ItemRendererMap::RendererPtr ItemRendererMap::claim(const Value& item) {
    Entry* entry = firstUnclaimed(item);
    if (!entry) return nullptr;
    entry->claimRound = mRound;
    return entry->renderer;
}

void ItemRendererMap::markClaimed(const Value& item, const renderers::IListItemRenderer* renderer) {
    forEachEntry(item, [&](const Entry& e) {
        if (e.renderer.get() != renderer) return true;
        const_cast<Entry&>(e).claimRound = mRound;
        return false;
    });
}

void ItemRendererMap::clear() {
    mEntries.clear();
    mIndex.clear();
    mDead = 0;
    mIndexStale = false;
}

}  // namespace lattice::controls::supportClasses
