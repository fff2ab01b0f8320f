#pragma once
// Which renderers show which items of a list: items are compared by identity (the same record,
// or equal plain values by strict equality), and one item may have several renderers when a
// collection holds it more than once. The renderers of one item are kept in the order they were
// mapped, and a refresh pass claims them in that order, one per position, so every position keeps
// its own renderer.
//
// Storage is a flat table with an open-addressing index; removals leave holes that the next
// growth or lookup compacts. Once the table has grown to the list's size, mapping, claiming and
// removing allocate nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Value.h"

namespace lattice::controls::renderers { class IListItemRenderer; }

namespace lattice::controls::supportClasses {

class ItemRendererMap {
public:
    using RendererPtr = std::shared_ptr<renderers::IListItemRenderer>;

    void add(const platform::Value& item, const RendererPtr& renderer);
    // Removes the entry of that renderer under that item; false when there is none.
    bool remove(const platform::Value& item, const renderers::IListItemRenderer* renderer);
    // The first renderer mapped under the item, or null.
    RendererPtr find(const platform::Value& item) const;
    // Whether that renderer is mapped under that item.
    bool contains(const platform::Value& item, const renderers::IListItemRenderer* renderer) const;
    // Copies up to `capacity` renderers of the item, in mapping order, into out; answers how many
    // the item has.
    std::size_t renderersOf(const platform::Value& item, RendererPtr* out, std::size_t capacity) const;

    // Starts a new claiming round: no renderer counts as claimed.
    void beginClaims() noexcept { ++mRound; }
    // The first renderer of the item not claimed in this round (now claimed), or null.
    RendererPtr claim(const platform::Value& item);
    // Marks that renderer of the item claimed in this round.
    void markClaimed(const platform::Value& item, const renderers::IListItemRenderer* renderer);

    std::size_t size() const noexcept { return mEntries.size() - mDead; }
    bool empty() const noexcept { return size() == 0; }
    void clear();

private:
    struct Entry {
        platform::Value item;
        std::size_t hash = 0;
        RendererPtr renderer;   // null: removed
        std::uint64_t claimRound = 0;
    };

    static std::size_t hashOf(const platform::Value& item) noexcept;
    void rebuild() const;
    template <class F>
    void forEachEntry(const platform::Value& item, F&& f) const;
    Entry* firstUnclaimed(const platform::Value& item);

    mutable std::vector<Entry> mEntries;
    mutable std::vector<std::int32_t> mIndex;   // entry positions, -1 free
    mutable std::size_t mDead = 0;
    mutable bool mIndexStale = false;
    std::uint64_t mRound = 1;
};

}  // namespace lattice::controls::supportClasses
